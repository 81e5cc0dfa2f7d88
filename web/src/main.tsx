import { StrictMode } from "react";
import { createRoot } from "react-dom/client";
import { BridgeCheck } from "./frame/BridgeCheck";

createRoot(document.getElementById("root")!).render(
  <StrictMode>
    <BridgeCheck />
  </StrictMode>,
);
