import { RouterProvider } from "react-router";
import { registerSignedInStart, startApp } from "./app/boot";
import { createAppRouter } from "./app/router";
import "./kit";
import { connectPageMirror, startSignedInSync } from "./notes/sync";
import { registerTodoComposerSources } from "./todo";
import "./utils/personalization";

connectPageMirror();
registerSignedInStart(startSignedInSync);
registerTodoComposerSources();
startApp({ content: <RouterProvider router={createAppRouter()} /> });
