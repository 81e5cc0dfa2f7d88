import { startApp } from "./frame/boot";
import { BridgeCheck } from "./frame/BridgeCheck";
import "./kit";
import "./utils/personalization";

startApp({ content: <BridgeCheck /> });
