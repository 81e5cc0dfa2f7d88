// The "feedback" administration section: users' feedback, filtered by status and type, newest
// update first, with its status changed in place, the conversation answered as staff and the
// client log the user sent.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema, timestampDate } from "@bufbuild/protobuf/wkt";
import { useCallback, useEffect, useState } from "react";
import { i18n } from "../../../kit/i18n";
import { AdaptiveDialog, formatDateTime, reportError, toast, useT } from "../../../kit";
import { Feedback_Status as Status, Feedback_Type as Kind, type Feedback } from "../../../frame/service/api";
import { feedbackServiceClient } from "../../../frame/service/session/clients";
import { SectionFrame, SettingGroup } from "../../shell/SettingGroup";
import { FeedbackConversation } from "./FeedbackConversation";
import { useUserNames } from "./user-names";
import { feedbackFilter, KINDS, kindKey, STATUSES, statusKey } from "./feedback-filter";
import "./feedback.css";

const ALL = "all";

function FeedbackRow({
  item,
  creator,
  onStatus,
  onReply,
  onLog,
}: {
  item: Feedback;
  creator: string;
  onStatus(next: Status): void;
  onReply(): void;
  onLog(): void;
}) {
  const t = useT();
  return (
    <article className="setting-feedback-row">
      <header>
        {item.staffUnreadCount > 0 && (
          <span className="setting-unread-dot" role="img" aria-label={t("setting.feedback-section.has-unread")} />
        )}
        <span className="setting-badge" data-status={Status[item.status]}>
          {t(statusKey(item.status))}
        </span>
        <span>{creator}</span>
        {item.updateTime && <time className="setting-row-sublabel">{formatDateTime(timestampDate(item.updateTime), i18n.language)}</time>}
      </header>
      <p className="setting-two-lines">{item.content}</p>
      <footer>
        <select
          className="setting-input"
          aria-label={t("setting.feedback-section.change-status")}
          value={item.status}
          onChange={(e) => onStatus(Number(e.target.value))}
        >
          {STATUSES.map((s) => (
            <option key={s} value={s}>
              {t(statusKey(s))}
            </option>
          ))}
        </select>
        <button type="button" className="setting-button" onClick={onReply}>
          {t("setting.feedback-section.reply")}
        </button>
        <button type="button" className="setting-button" disabled={!item.clientLog} onClick={onLog}>
          {t("setting.feedback-section.view-logs")}
        </button>
      </footer>
    </article>
  );
}

export function FeedbackSection() {
  const t = useT();
  const [status, setStatus] = useState<Status>();
  const [kind, setKind] = useState<Kind>();
  const [list, setList] = useState<{ items: Feedback[]; total: number }>({ items: [], total: 0 });
  const [talking, setTalking] = useState<string>();
  const [log, setLog] = useState<string>();
  const nameOf = useUserNames();

  const reload = useCallback(
    () =>
      feedbackServiceClient.listFeedbacks({ pageSize: 100, filter: feedbackFilter(status, kind), orderBy: "update_time desc" }).then(
        (r) => setList({ items: r.feedbacks, total: r.totalSize }),
        (e) => reportError(e, toast.error),
      ),
    [status, kind],
  );
  useEffect(() => void reload(), [reload]);

  async function changeStatus(item: Feedback, next: Status) {
    try {
      await feedbackServiceClient.updateFeedback({
        feedback: { name: item.name, status: next },
        updateMask: create(FieldMaskSchema, { paths: ["status"] }),
      });
    } catch (e) {
      reportError(e, toast.error, { context: "Update feedback" });
    }
    await reload();
  }

  const choose = (value: string) => (value === ALL ? undefined : Number(value));
  const unread = list.items.filter((f) => f.staffUnreadCount > 0).length;
  return (
    <SectionFrame
      description={`${t("setting.feedback-section.total", { count: list.total })} · ${t("setting.feedback-section.unread", { count: unread })}`}
    >
      <SettingGroup>
        <label className="setting-row">
          <span className="setting-row-label">{t("setting.feedback-section.status")}</span>
          <select value={status ?? ALL} onChange={(e) => setStatus(choose(e.target.value))}>
            <option value={ALL}>{t("setting.feedback-section.all")}</option>
            {STATUSES.map((s) => (
              <option key={s} value={s}>
                {t(statusKey(s))}
              </option>
            ))}
          </select>
        </label>
        <label className="setting-row">
          <span className="setting-row-label">{t("setting.feedback-section.type")}</span>
          <select value={kind ?? ALL} onChange={(e) => setKind(choose(e.target.value))}>
            <option value={ALL}>{t("setting.feedback-section.all")}</option>
            {KINDS.map((k) => (
              <option key={k} value={k}>
                {t(kindKey(k))}
              </option>
            ))}
          </select>
        </label>
      </SettingGroup>
      <SettingGroup>
        {list.items.map((item) => (
          <FeedbackRow
            key={item.name}
            item={item}
            creator={nameOf(item.creator)}
            onStatus={(next) => void changeStatus(item, next)}
            onReply={() => setTalking(item.name)}
            onLog={() => setLog(item.clientLog)}
          />
        ))}
      </SettingGroup>
      {talking && (
        <FeedbackConversation
          name={talking}
          creator={nameOf(list.items.find((f) => f.name === talking)?.creator ?? "")}
          onClose={() => {
            setTalking(undefined);
            void reload();
          }}
        />
      )}
      <AdaptiveDialog
        open={log !== undefined}
        onClose={() => setLog(undefined)}
        title={t("setting.feedback-section.logs")}
        className="setting-feedback-dialog"
      >
        <pre className="setting-feedback-log">{log}</pre>
      </AdaptiveDialog>
    </SectionFrame>
  );
}
