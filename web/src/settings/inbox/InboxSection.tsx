// The "Notifications" section: the user's inbox, filtered all / unread / read, with the unread
// count, "Mark all as read", and per message mark-read and delete. Web addresses in a message
// open outside the page, never in it.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useState } from "react";
import { useNotifications } from "../../frame/session";
import { i18n } from "../../frame/i18n";
import { openExternal } from "../../frame/platform/links";
import { formatDateTime, useT } from "../../kit";
import type { Activity, UserNotification } from "../../notes/api";
import { SectionFrame } from "../frame/SettingGroup";
import { messageParts } from "./message-parts";
import { filterNotifications, isUnread, useActivities, useInboxWrites, type InboxFilter } from "./notifications";

const FILTERS: { id: InboxFilter; label: string }[] = [
  { id: "all", label: "inbox.all" },
  { id: "unread", label: "inbox.unread" },
  { id: "archived", label: "common.archived" },
];

function MessageText({ text, onOpen }: { text: string; onOpen(url: string): void }) {
  return (
    <p className="setting-inbox-content">
      {messageParts(text).map((part, i) =>
        part.url ? (
          <a
            key={i}
            href={part.url}
            onClick={(e) => {
              e.preventDefault();
              onOpen(part.url);
            }}
          >
            {part.text}
          </a>
        ) : (
          part.text
        ),
      )}
    </p>
  );
}

function message(activity: Activity | undefined) {
  const payload = activity?.payload?.payload;
  return payload?.case === "systemNotification" ? payload.value : undefined;
}

function InboxRow({ item, activity }: { item: UserNotification; activity: Activity | undefined }) {
  const t = useT();
  const { archive, remove } = useInboxWrites();
  const text = message(activity);
  const open = (url: string) => {
    openExternal(url);
    if (isUnread(item)) archive([item.name]);
    window.dispatchEvent(new Event("close-inbox-panel"));
  };
  return (
    <li className={isUnread(item) ? "setting-inbox-item is-unread" : "setting-inbox-item"}>
      <strong>{text?.title ?? t("inbox.untitled")}</strong>
      {text?.content && <MessageText text={text.content} onOpen={open} />}
      {item.createTime && <time className="setting-row-sublabel">{formatDateTime(timestampDate(item.createTime), i18n.language)}</time>}
      <span className="setting-inbox-actions">
        {isUnread(item) && (
          <button type="button" onClick={() => archive([item.name])}>
            {t("inbox.mark-read")}
          </button>
        )}
        <button type="button" onClick={() => remove(item.name)}>
          {t("common.delete")}
        </button>
      </span>
    </li>
  );
}

export function InboxSection() {
  const t = useT();
  const [filter, setFilter] = useState<InboxFilter>("all");
  const { data, isPending } = useNotifications();
  const { archive } = useInboxWrites();
  const all = data ?? [];
  const unread = all.filter(isUnread);
  const shown = filterNotifications(all, filter);
  const activities = useActivities(shown);
  if (isPending) return <span className="kit-spinner" role="status" aria-label={t("common.loading")} />;
  return (
    <SectionFrame
      description={t("inbox.unread-count", { count: unread.length })}
      actions={
        <button type="button" disabled={unread.length === 0} onClick={() => archive(unread.map((n) => n.name))}>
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
      {shown.length === 0 ? (
        <p className="setting-row-sublabel">{t("inbox.empty")}</p>
      ) : (
        <ul className="setting-inbox-list">
          {shown.map((item, i) => (
            <InboxRow key={item.name} item={item} activity={activities[i]} />
          ))}
        </ul>
      )}
    </SectionFrame>
  );
}
