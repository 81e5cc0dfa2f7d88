// The notifications panel over any signed-in page: the tabs "unread" (with its count) and "all",
// the notifications content of the chosen one, and "Mark all as read". Only its close button
// closes it. Opening it reads the notifications again: what arrived since the last read shows.
import { useState } from "react";
import { useNotifications } from "../../frame/session";
import { Dialog, useT } from "../../kit";
import { InboxContent, isUnread, MarkAllReadButton, type InboxFilter } from "../../settings";

const TABS: { id: InboxFilter; label: string }[] = [
  { id: "unread", label: "inbox.filter-unread" },
  { id: "all", label: "inbox.filter-all" },
];

function NotificationsPanel({ onClose }: { onClose(): void }) {
  const t = useT();
  const [filter, setFilter] = useState<InboxFilter>("all");
  const unread = (useNotifications({ fresh: true }).data ?? []).filter(isUnread);
  return (
    <Dialog open onClose={onClose} title={t("common.message-center")} dismissible={false} className="layout-notifications-panel">
      <div className="layout-notifications-bar">
        <div role="tablist" className="setting-inbox-filters">
          {TABS.map((tab) => (
            <button key={tab.id} type="button" role="tab" aria-selected={filter === tab.id} onClick={() => setFilter(tab.id)}>
              {t(tab.label, { count: unread.length })}
            </button>
          ))}
        </div>
        <MarkAllReadButton />
      </div>
      <InboxContent variant="messageCenter" filter={filter} />
    </Dialog>
  );
}

/** The panel while open; it reads the notifications only then. */
export function NotificationsPanelHost({ open, onClose }: { open: boolean; onClose(): void }) {
  return open ? <NotificationsPanel onClose={onClose} /> : null;
}
