// The "feedback" administration section: users' feedback, filtered by status and type, with its
// status changed in place.
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { useCallback, useEffect, useState } from "react";
import { reportError, toast, useT } from "../../../kit";
import { Feedback_Status as Status, Feedback_Type as Kind, type Feedback } from "../../../notes/api";
import { feedbackServiceClient } from "../../../notes/session";
import { SectionFrame, SettingGroup } from "../../frame/SettingGroup";
import { feedbackFilter, KINDS, STATUSES } from "./feedback-filter";

const statusKey = (s: Status) => `setting.feedback-section.status-${Status[s].toLowerCase()}`;
const kindKey = (k: Kind) => `setting.feedback-section.type-${Kind[k].toLowerCase()}`;
const ALL = "all";

export function FeedbackSection() {
  const t = useT();
  const [status, setStatus] = useState<Status>();
  const [kind, setKind] = useState<Kind>();
  const [items, setItems] = useState<Feedback[]>([]);

  const reload = useCallback(
    () =>
      feedbackServiceClient.listFeedbacks({ pageSize: 100, filter: feedbackFilter(status, kind) }).then(
        (r) => setItems(r.feedbacks),
        (e) => reportError(e, toast.error),
      ),
    [status, kind],
  );
  useEffect(() => void reload(), [reload]);

  async function changeStatus(item: Feedback, next: Status) {
    try {
      await feedbackServiceClient.updateFeedback({ feedback: { name: item.name, status: next }, updateMask: create(FieldMaskSchema, { paths: ["status"] }) });
    } catch (e) {
      reportError(e, toast.error, { context: "Update feedback" });
    }
    await reload();
  }

  const choose = (value: string) => (value === ALL ? undefined : Number(value));
  return (
    <SectionFrame
      title={t("setting.feedback")}
      description={`${t("setting.feedback-section.total", { count: items.length })} · ${t("setting.feedback-section.unread", { count: items.filter((f) => f.unread).length })}`}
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
        {items.map((item) => (
          <article key={item.name} className="setting-feedback-row">
            <header>
              {item.unread && <span className="setting-unread-dot" aria-label={t("setting.feedback-section.has-unread")} />}
              <span className="setting-badge">{t(statusKey(item.status))}</span> <span>{item.creator}</span>{" "}
              <time>{item.updateTime ? new Date(Number(item.updateTime.seconds) * 1000).toLocaleString() : ""}</time>
            </header>
            <p className="setting-two-lines">{item.content}</p>
            <select aria-label={t("setting.feedback-section.change-status")} value={item.status} onChange={(e) => void changeStatus(item, Number(e.target.value))}>
              {STATUSES.map((s) => (
                <option key={s} value={s}>
                  {t(statusKey(s))}
                </option>
              ))}
            </select>
          </article>
        ))}
      </SettingGroup>
    </SectionFrame>
  );
}
