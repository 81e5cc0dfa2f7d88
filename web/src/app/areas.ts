// What the areas add to the screens (slots, composer sources, players) and the start of the
// synchronisation of a signed-in user, registered once per page.
import { createElement } from "react";
import { consoleLines, registerSignedInStart, setFeedbackView } from "./boot";
import { FeedbackView } from "../feedback";
import { registerAttachments } from "../attachments";
import { registerClipping } from "../clipping";
import { connectPageMirror, startSignedInSync } from "../notes/sync";
import { registerTodoComposerSources } from "../todo";
import { registerVoice, VoiceCaptureProvider } from "../voice";
import { registerLayoutProvider } from "./layout/layout-providers";

export function registerAreas(): void {
  connectPageMirror();
  registerSignedInStart(startSignedInSync);
  registerTodoComposerSources();
  registerAttachments();
  registerClipping();
  registerVoice();
  registerLayoutProvider(VoiceCaptureProvider);
  setFeedbackView((props) => createElement(FeedbackView, { ...props, pageLog: consoleLines }));
}
