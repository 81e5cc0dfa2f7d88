// The "Notifications" section: the user's inbox, filtered all / unread / read, with the unread
// count and "Mark all as read". Review and writing reminders are folded into groups; every other
// notification is its own row.
import { useState } from "react";
import { useNotifications } from "../../frame/session";
import { useT } from "../../kit";
import { SectionFrame } from "../shell/SettingGroup";
import { inboxRows } from "./inbox-groups";
import { InboxGroupRow, InboxItemRow } from "./InboxRows";
import { filterNotifications, isUnread, useActivities, useInboxWrites, type InboxFilter } from "./notifications";
import "./inbox.css";

const FILTERS: { id: InboxFilter; label: string }[] = [
  { id: "all", label: "inbox.all" },
  { id: "unread", label: "inbox.unread" },
  { id: "archived", label: "common.archived" },
];

export function InboxSection() {
  const t = useT();
  const [filter, setFilter] = useState<InboxFilter>("all");
  const { data, isPending } = useNotifications();
  const { archive } = useInboxWrites();
  const all = data ?? [];
  const unread = all.filter(isUnread);
  const rows = inboxRows(filterNotifications(all, filter), new Date());
  const activities = useActivities(rows.map((row) => ("item" in row ? row.item : row.group.items[0]!)));
  if (isPending) return <span className="kit-spinner" role="status" aria-label={t("common.loading")} />;
  return (
    <SectionFrame
      description={t("inbox.unread-count", { count: unread.length })}
      actions={
        <button type="button" className="setting-button" disabled={unread.length === 0} onClick={() => archive(unread.map((n) => n.name))}>
          {t("inbox.mark-all-read")}
        </button>
      }
    >
      <div role="tablist" className="setting-inbox-filters">
        {FILTERS.map((f) => (
          <button key={f.id} type="button" role="tab" aria-selected={filter === f.id} onClick={() => setFilter(f.id)}>
            {t(f.label)}
          </button>
        ))}
      </div>
      {rows.length === 0 ? (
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
      )}
    </SectionFrame>
  );
}
