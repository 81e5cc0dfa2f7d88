// The notifications content: the user's inbox, newest first. Review and writing reminders are
// folded into groups; every other notification is its own row. The "default" variant (the settings
// section and the page at "/inbox") carries its own filters, unread count and "Mark all as read";
// the "messageCenter" variant shows the filter its panel chose, the panel holding those controls.
import { useState } from "react";
import { useNotifications } from "../../frame/session";
import { useT } from "../../kit";
import { SectionFrame } from "../shell/SettingGroup";
import { inboxRows } from "./inbox-groups";
import { InboxGroupRow, InboxItemRow } from "./InboxRows";
import { MarkAllReadButton } from "./MarkAllReadButton";
import { filterNotifications, isUnread, useActivities, type InboxFilter } from "./notifications";
import "./inbox.css";

const FILTERS: { id: InboxFilter; label: string }[] = [
  { id: "all", label: "inbox.all" },
  { id: "unread", label: "inbox.unread" },
  { id: "archived", label: "common.archived" },
];

export interface InboxContentProps {
  variant?: "default" | "messageCenter";
  /** A filter fixed by the caller; without one the "default" variant offers its own. */
  filter?: InboxFilter;
}

export function InboxContent({ variant = "default", filter: fixed }: InboxContentProps) {
  const t = useT();
  const [chosen, setChosen] = useState<InboxFilter>("all");
  const filter = fixed ?? chosen;
  const { data, isPending } = useNotifications();
  const all = data ?? [];
  const unread = all.filter(isUnread);
  const rows = inboxRows(filterNotifications(all, filter), new Date());
  const activities = useActivities(rows.map((row) => ("item" in row ? row.item : row.group.items[0]!)));
  if (isPending) return <span className="kit-spinner" role="status" aria-label={t("common.loading")} />;
  const list =
    rows.length === 0 ? (
      <p className="setting-row-sublabel">{t("inbox.empty")}</p>
    ) : (
      <ul className="setting-inbox-list">
        {rows.map((row, i) =>
          "item" in row ? (
            <InboxItemRow key={row.item.name} item={row.item} activity={activities[i]} />
          ) : (
            <InboxGroupRow key={`${row.group.kind}-${row.group.period ?? "unread"}`} group={row.group} activity={activities[i]} />
          ),
        )}
      </ul>
    );
  if (variant === "messageCenter") return <div className="setting-inbox is-message-center">{list}</div>;
  return (
    <SectionFrame description={t("inbox.unread-count", { count: unread.length })} actions={<MarkAllReadButton />}>
      {fixed === undefined && (
        <div role="tablist" className="setting-inbox-filters">
          {FILTERS.map((f) => (
            <button key={f.id} type="button" role="tab" aria-selected={filter === f.id} onClick={() => setChosen(f.id)}>
              {t(f.label)}
            </button>
          ))}
        </div>
      )}
      {list}
    </SectionFrame>
  );
}

/** The settings section "inbox". */
export const InboxSection = () => <InboxContent />;
