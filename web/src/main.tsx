import { startApp } from "./frame/boot";
import { BridgeCheck } from "./frame/BridgeCheck";
import "./kit";
import "./utils/personalization";

// Until the session providers exist the page starts with no session: nothing to wait for.
startApp({
  session: { initialized: true, hasAccessToken: false, initialize: () => {} },
  content: <BridgeCheck />,
});
