// The boot of every window's page.
export { startApp, type StartOptions } from "./start";
export type { BootSession } from "./InitGate";
export { sendAppReady, requestAppReady } from "./app-ready";
export { flushEditors, registerFlushHandler } from "./exit-flush";
export { consoleLines, redactSecrets } from "./console-capture";
