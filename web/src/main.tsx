import { RouterProvider } from "react-router";
import { registerSignedInStart, startApp } from "./frame/boot";
import { createAppRouter } from "./frame/router";
import "./kit";
import { connectPageMirror, startSignedInSync } from "./notes/sync";
import "./utils/personalization";

connectPageMirror();
registerSignedInStart(startSignedInSync);
startApp({ content: <RouterProvider router={createAppRouter()} /> });
