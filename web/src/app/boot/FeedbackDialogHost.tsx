// The feedback dialog's host: opens on "open-feedback-dialog" (the compose view, with the event's
// detail) and "open-feedback-dialog-mine" (the user's own feedback), as a bottom sheet on narrow
// viewports and a centred dialog otherwise. The feedback area supplies the dialog's view.
import { useEffect, useState, type ComponentType } from "react";
import { AdaptiveDialog } from "../../kit/Dialog";

export const OPEN_FEEDBACK_DIALOG = "open-feedback-dialog";
export const OPEN_FEEDBACK_DIALOG_MINE = "open-feedback-dialog-mine";

export type FeedbackDialogRequest =
  { view: "compose"; detail: unknown } | { view: "mine"; feedbackId?: number; initialFeedbackName?: string };

export interface FeedbackViewProps {
  request: FeedbackDialogRequest;
  close(): void;
}

let feedbackView: ComponentType<FeedbackViewProps> | undefined;

/** Sets the view the dialog shows; until one is set the events open nothing. */
export function setFeedbackView(view: ComponentType<FeedbackViewProps>): void {
  feedbackView = view;
}

function mineRequest(detail: unknown): FeedbackDialogRequest {
  const d = (typeof detail === "object" && detail !== null ? detail : {}) as Record<string, unknown>;
  return {
    view: "mine",
    feedbackId: typeof d.feedbackId === "number" ? d.feedbackId : undefined,
    initialFeedbackName: typeof d.initialFeedbackName === "string" ? d.initialFeedbackName : undefined,
  };
}

export function FeedbackDialogHost() {
  const [request, setRequest] = useState<FeedbackDialogRequest>();
  useEffect(() => {
    const compose = (e: Event) => setRequest({ view: "compose", detail: (e as CustomEvent).detail });
    const mine = (e: Event) => setRequest(mineRequest((e as CustomEvent).detail));
    window.addEventListener(OPEN_FEEDBACK_DIALOG, compose);
    window.addEventListener(OPEN_FEEDBACK_DIALOG_MINE, mine);
    return () => {
      window.removeEventListener(OPEN_FEEDBACK_DIALOG, compose);
      window.removeEventListener(OPEN_FEEDBACK_DIALOG_MINE, mine);
    };
  }, []);
  const View = feedbackView;
  if (!View || !request) return null;
  const close = () => setRequest(undefined);
  return (
    <AdaptiveDialog open onClose={close}>
      <View request={request} close={close} />
    </AdaptiveDialog>
  );
}
