// The boot of every window's page.
export { startApp, type StartOptions } from "./start";
export { consoleLines, redactSecrets } from "./console-capture";
export { registerSignedInStart, type SignedInStart } from "./signed-in";
export { loadAreas, areasRegistered } from "./areas";
export {
  setFeedbackView,
  OPEN_FEEDBACK_DIALOG,
  OPEN_FEEDBACK_DIALOG_MINE,
  type FeedbackDialogRequest,
  type FeedbackViewProps,
} from "./FeedbackDialogHost";
