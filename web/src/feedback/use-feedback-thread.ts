// One feedback's thread as a conversation shows it: opening it marks the feedback read for the
// reader, and a reply goes out under `author` and brings the thread back with it.
import { useEffect, useState } from "react";
import { reportError, toast } from "../kit";
import type { Feedback, FeedbackReply_Author } from "../frame/service/api";
import { feedbackServiceClient } from "../frame/service/session/clients";

interface FeedbackThread {
  /** Undefined while it loads. */
  feedback: Feedback | undefined;
  text: string;
  setText(text: string): void;
  sending: boolean;
  reply(): Promise<void>;
}

export function useFeedbackThread(name: string, author: FeedbackReply_Author): FeedbackThread {
  const [feedback, setFeedback] = useState<Feedback>();
  const [text, setText] = useState("");
  const [sending, setSending] = useState(false);
  useEffect(() => {
    let live = true;
    feedbackServiceClient.markFeedbackRead({ name }).then(
      (f) => live && setFeedback(f),
      (e) => reportError(e, toast.error, { context: "Load feedback" }),
    );
    return () => {
      live = false;
    };
  }, [name]);
  async function reply() {
    setSending(true);
    try {
      await feedbackServiceClient.createFeedbackReply({ name, reply: { author, content: text.trim() } });
      setText("");
      setFeedback(await feedbackServiceClient.getFeedback({ name }));
    } catch (e) {
      reportError(e, toast.error, { context: "Reply to feedback" });
    } finally {
      setSending(false);
    }
  }
  return { feedback, text, setText, sending, reply };
}
