import { registerSignedInStart, startApp } from "./frame/boot";
import { BridgeCheck } from "./frame/BridgeCheck";
import "./kit";
import { connectPageMirror, startSignedInSync } from "./notes/sync";
import "./utils/personalization";

connectPageMirror();
registerSignedInStart(startSignedInSync);
startApp({ content: <BridgeCheck /> });
