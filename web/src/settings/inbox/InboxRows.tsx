// The inbox's two kinds of row: one notification, and a group of review or writing reminders
// shown by its newest item. Web addresses open outside the page and addresses of the interface in
// it; opening marks the row read and closes the inbox panel.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { useNavigate } from "react-router";
import { i18n } from "../../kit/i18n";
import { openExternal } from "../../frame/platform/links";
import { formatDateTime, ROUTES, useT } from "../../kit";
import type { Activity, UserNotification } from "../../frame/service/api";
import { DESKTOP_NEW_MEMO } from "../../notes";
import type { InboxGroup } from "./inbox-groups";
import { messageParts } from "./message-parts";
import { isUnread, useInboxWrites } from "./notifications";

const isInterfacePath = (link: string) => link.startsWith("/") && !link.startsWith("//");
const isOpenable = (link: string) => isInterfacePath(link) || /^https?:\/\//i.test(link);

/** `open(link, unread)`: follows the link, marks those notifications read, closes the panel. */
function useOpen() {
  const navigate = useNavigate();
  const { archive } = useInboxWrites();
  return (link: string, unread: readonly string[]) => {
    if (link === ROUTES.ROOT) window.dispatchEvent(new CustomEvent(DESKTOP_NEW_MEMO, { detail: { voice: false } }));
    else if (isInterfacePath(link)) void navigate(link);
    else openExternal(link);
    if (unread.length) archive(unread);
    window.dispatchEvent(new Event("close-inbox-panel"));
  };
}

function message(activity: Activity | undefined) {
  const payload = activity?.payload?.payload;
  return payload?.case === "systemNotification" ? payload.value : undefined;
}

function LinkText({ text, url, onOpen }: { text: string; url: string; onOpen(url: string): void }) {
  return (
    <a
      href={url}
      onClick={(e) => {
        e.preventDefault();
        onOpen(url);
      }}
    >
      {text}
    </a>
  );
}

function MessageText({ text, onOpen }: { text: string; onOpen(url: string): void }) {
  return (
    <p className="setting-inbox-content">
      {messageParts(text).map((part, i) => (part.url ? <LinkText key={i} text={part.text} url={part.url} onOpen={onOpen} /> : part.text))}
    </p>
  );
}

function Body({ item, activity, onOpen }: { item: UserNotification; activity: Activity | undefined; onOpen(url: string): void }) {
  const t = useT();
  const text = message(activity);
  return (
    <>
      <strong>{text?.title || t("inbox.untitled")}</strong>
      {text?.content && <MessageText text={text.content} onOpen={onOpen} />}
      {item.createTime && <time className="setting-row-sublabel">{formatDateTime(timestampDate(item.createTime), i18n.language)}</time>}
    </>
  );
}

export function InboxItemRow({ item, activity }: { item: UserNotification; activity: Activity | undefined }) {
  const t = useT();
  const { archive, remove } = useInboxWrites();
  const open = useOpen();
  const unread = isUnread(item) ? [item.name] : [];
  return (
    <li className={isUnread(item) ? "setting-inbox-item is-unread" : "setting-inbox-item"}>
      <Body item={item} activity={activity} onOpen={(url) => open(url, unread)} />
      <span className="setting-inbox-actions">
        {isOpenable(item.link) && (
          <button type="button" onClick={() => open(item.link, unread)}>
            {t("inbox.open")}
          </button>
        )}
        {isUnread(item) && (
          <button type="button" onClick={() => archive(unread)}>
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

export function InboxGroupRow({ group, activity }: { group: InboxGroup; activity: Activity | undefined }) {
  const t = useT();
  const { archive } = useInboxWrites();
  const open = useOpen();
  const [newest] = group.items;
  const unread = group.items.filter(isUnread).map((n) => n.name);
  const older = group.items.length - 1;
  const summary = [older > 0 && t("inbox.older", { count: older }), group.days > 1 && t("inbox.days-in-row", { count: group.days })]
    .filter(Boolean)
    .join(" · ");
  return (
    <li
      className={group.unread ? "setting-inbox-item setting-inbox-group is-unread" : "setting-inbox-item setting-inbox-group"}
      data-kind={group.kind}
    >
      {group.period && <span className="setting-inbox-period">{t(`inbox.period-${group.period}`)}</span>}
      {newest && <Body item={newest} activity={activity} onOpen={(url) => open(url, unread)} />}
      {summary && <span className="setting-row-sublabel">{summary}</span>}
      <span className="setting-inbox-actions">
        <button type="button" onClick={() => open(group.kind === "review" ? ROUTES.RANDOM_REVIEW : ROUTES.ROOT, unread)}>
          {t(group.kind === "review" ? "inbox.open-review" : "inbox.write-memo")}
        </button>
        {unread.length > 0 && (
          <button type="button" onClick={() => archive(unread)}>
            {t("inbox.mark-read")}
          </button>
        )}
      </span>
    </li>
  );
}
