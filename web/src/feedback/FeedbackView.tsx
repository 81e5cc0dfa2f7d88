// The feedback dialog's view. Compose: the kind, the text and whether the app's recent log goes
// with it; once sent it shows the sent feedback. Mine: one of the user's feedbacks with its replies
// and a reply box (opening it marks the support team's replies read).
import { useEffect, useState } from "react";
import { reportError, toast, useT } from "../kit";
import { FeedbackReply_Author as Author, Feedback_Status as Status, Feedback_Type as Kind } from "../frame/service/api";
import { feedbackServiceClient } from "../frame/service/session/clients";
import { clientLog } from "./client-log";
import { useFeedbackThread } from "./use-feedback-thread";
import "./feedback.css";

export type FeedbackRequest = { view: "compose"; detail: unknown } | { view: "mine"; feedbackId?: number; initialFeedbackName?: string };

export interface FeedbackViewProps {
  request: FeedbackRequest;
  close(): void;
  /** The page's own recent console lines, sent with the log. */
  pageLog(): readonly string[];
}

// A text key from an enum value's name: IN_PROGRESS -> in-progress.
const keyOf = (name: string | undefined) => (name ?? "").toLowerCase().replaceAll("_", "-");

const KINDS = [Kind.SUGGESTION, Kind.BUG, Kind.ACCOUNT, Kind.OTHER] as const;

/** The feedback a "mine" request names: its name, else "feedbacks/" and its number. */
export function requestedName(request: FeedbackRequest): string | undefined {
  if (request.view !== "mine") return undefined;
  return request.initialFeedbackName || (request.feedbackId !== undefined ? `feedbacks/${request.feedbackId}` : undefined);
}

export function FeedbackView({ request, pageLog }: FeedbackViewProps) {
  const t = useT();
  const [shown, setShown] = useState(() => requestedName(request));
  useEffect(() => setShown(requestedName(request)), [request]);
  return (
    <div className="feedback-view">
      <h2 className="feedback-title">{t(request.view === "compose" && !shown ? "feedback.title" : "feedback.mine")}</h2>
      {request.view === "compose" && !shown ? (
        <Compose pageLog={pageLog} onSent={setShown} />
      ) : shown ? (
        <Conversation name={shown} />
      ) : (
        <p className="feedback-note">{t("feedback.none")}</p>
      )}
    </div>
  );
}

function Compose({ pageLog, onSent }: { pageLog(): readonly string[]; onSent(name: string): void }) {
  const t = useT();
  const [kind, setKind] = useState<Kind>(Kind.SUGGESTION);
  const [content, setContent] = useState("");
  const [withLog, setWithLog] = useState(true);
  const [sending, setSending] = useState(false);
  async function send() {
    setSending(true);
    try {
      const log = withLog ? await clientLog(pageLog()) : "";
      const sent = await feedbackServiceClient.createFeedback({ feedback: { type: kind, content: content.trim(), clientLog: log } });
      toast.success(t("feedback.sent"));
      onSent(sent.name);
    } catch (e) {
      reportError(e, toast.error, { context: "Send feedback" });
    } finally {
      setSending(false);
    }
  }
  return (
    <form
      className="feedback-form"
      onSubmit={(e) => {
        e.preventDefault();
        void send();
      }}
    >
      <fieldset className="feedback-kinds">
        <legend>{t("feedback.type")}</legend>
        {KINDS.map((k) => (
          <label key={k}>
            <input type="radio" name="feedback-kind" checked={kind === k} onChange={() => setKind(k)} />
            {t(`feedback.type-option.${keyOf(Kind[k])}`)}
          </label>
        ))}
      </fieldset>
      <label className="feedback-field">
        {t("feedback.content")}
        <textarea rows={5} value={content} onChange={(e) => setContent(e.target.value)} />
      </label>
      <label className="feedback-check">
        <input type="checkbox" checked={withLog} onChange={(e) => setWithLog(e.target.checked)} />
        {t("feedback.include-log")}
      </label>
      <div className="feedback-actions">
        <button type="submit" className="feedback-button" disabled={!content.trim() || sending}>
          {t("feedback.send")}
        </button>
      </div>
    </form>
  );
}

function Conversation({ name }: { name: string }) {
  const t = useT();
  const { feedback, text, setText, sending, reply } = useFeedbackThread(name, Author.USER);
  if (!feedback) return <span className="kit-spinner" role="status" aria-label={t("common.loading")} />;
  return (
    <>
      <span className="feedback-status">{t(`feedback.status.${keyOf(Status[feedback.status])}`)}</span>
      <ol className="feedback-thread">
        <li data-author="user">
          <span className="feedback-author">{t("feedback.you")}</span>
          <p>{feedback.content}</p>
        </li>
        {feedback.replies.map((r) => (
          <li key={r.name} data-author={r.author === Author.STAFF ? "staff" : "user"}>
            <span className="feedback-author">{t(r.author === Author.STAFF ? "feedback.staff" : "feedback.you")}</span>
            <p>{r.content}</p>
          </li>
        ))}
      </ol>
      <label className="feedback-field">
        {t("feedback.reply")}
        <textarea rows={3} value={text} onChange={(e) => setText(e.target.value)} />
      </label>
      <div className="feedback-actions">
        <button type="button" className="feedback-button" disabled={!text.trim() || sending} onClick={() => void reply()}>
          {t("feedback.send-reply")}
        </button>
      </div>
    </>
  );
}
