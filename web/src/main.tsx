import { RouterProvider } from "react-router";
import { registerSignedInStart, startApp } from "./app/boot";
import { registerAttachments } from "./attachments";
import { createAppRouter } from "./app/router";
import { registerClipping } from "./clipping";
import "./kit";
import { connectPageMirror, startSignedInSync } from "./notes/sync";
import { registerTodoComposerSources } from "./todo";
import { registerVoice } from "./voice";
import "./utils/personalization";

connectPageMirror();
registerSignedInStart(startSignedInSync);
registerTodoComposerSources();
registerAttachments();
registerClipping();
registerVoice();
startApp({ content: <RouterProvider router={createAppRouter()} /> });
