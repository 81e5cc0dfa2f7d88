// "Mark all as read" of the notifications, in the settings section, the inbox page and the panel.
import { useNotifications } from "../../frame/session";
import { useT } from "../../kit";
import { isUnread, useInboxWrites } from "./notifications";

export function MarkAllReadButton() {
  const t = useT();
  const unread = (useNotifications().data ?? []).filter(isUnread);
  const { archive, archiving } = useInboxWrites();
  return (
    <button
      type="button"
      className="setting-button"
      disabled={unread.length === 0 || archiving}
      onClick={() => archive(unread.map((n) => n.name))}
    >
      {t("inbox.mark-all-read")}
    </button>
  );
}
