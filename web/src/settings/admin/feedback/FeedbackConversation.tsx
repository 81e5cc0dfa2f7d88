// One feedback's conversation as staff see it: the feedback, the replies in order and a reply box
// that answers as staff. Opening it marks the feedback read for staff.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { i18n } from "../../../kit/i18n";
import { AdaptiveDialog, formatDateTime, useT } from "../../../kit";
import { FeedbackReply_Author as Author } from "../../../frame/service/api";
import { useFeedbackThread } from "../../../feedback";

const when = (f: { createTime?: Parameters<typeof timestampDate>[0] }) =>
  f.createTime ? formatDateTime(timestampDate(f.createTime), i18n.language) : "";

export function FeedbackConversation({ name, creator, onClose }: { name: string; creator: string; onClose(): void }) {
  const t = useT();
  const { feedback, text, setText, sending, reply } = useFeedbackThread(name, Author.STAFF);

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
              onClick={() => void reply()}
            >
              {t("setting.feedback-section.send-reply")}
            </button>
          </div>
        </>
      )}
    </AdaptiveDialog>
  );
}
