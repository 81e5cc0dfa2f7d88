// One feedback's conversation as staff see it: the feedback, the replies in order and a reply box
// that answers as staff. Opening it marks the feedback read for staff.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useEffect, useState } from "react";
import { i18n } from "../../../kit/i18n";
import { AdaptiveDialog, formatDateTime, reportError, toast, useT } from "../../../kit";
import { FeedbackReply_Author as Author, type Feedback } from "../../../frame/service/api";
import { feedbackServiceClient } from "../../../frame/service/session/clients";

const when = (f: { createTime?: Parameters<typeof timestampDate>[0] }) =>
  f.createTime ? formatDateTime(timestampDate(f.createTime), i18n.language) : "";

export function FeedbackConversation({ name, creator, onClose }: { name: string; creator: string; onClose(): void }) {
  const t = useT();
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

  async function send() {
    setSending(true);
    try {
      await feedbackServiceClient.createFeedbackReply({ name, reply: { author: Author.STAFF, content: text.trim() } });
      setText("");
      setFeedback(await feedbackServiceClient.getFeedback({ name }));
    } catch (e) {
      reportError(e, toast.error, { context: "Reply to feedback" });
    } finally {
      setSending(false);
    }
  }

  return (
    <AdaptiveDialog open onClose={onClose} title={t("setting.feedback-section.conversation")} className="setting-feedback-dialog">
      {!feedback ? (
        <span className="kit-spinner" role="status" aria-label={t("common.loading")} />
      ) : (
        <>
          <ol className="setting-feedback-thread">
            <li data-author="user">
              <span className="setting-row-sublabel">
                {creator} · {when(feedback)}
              </span>
              <p>{feedback.content}</p>
            </li>
            {feedback.replies.map((reply) => (
              <li key={reply.name} data-author={reply.author === Author.STAFF ? "staff" : "user"}>
                <span className="setting-row-sublabel">
                  {t(reply.author === Author.STAFF ? "setting.feedback-section.staff" : "setting.feedback-section.user")} · {when(reply)}
                </span>
                <p>{reply.content}</p>
              </li>
            ))}
          </ol>
          <label className="setting-field">
            {t("setting.feedback-section.reply-text")}
            <textarea className="setting-input" rows={3} value={text} onChange={(e) => setText(e.target.value)} />
          </label>
          <div className="setting-dialog-actions">
            <button
              type="button"
              className="setting-button"
              data-variant="primary"
              disabled={!text.trim() || sending}
              onClick={() => void send()}
            >
              {t("setting.feedback-section.send-reply")}
            </button>
          </div>
        </>
      )}
    </AdaptiveDialog>
  );
}
