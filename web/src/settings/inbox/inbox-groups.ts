// The inbox's rows: notifications leading to the review ("/random-review") or to a new memo ("/")
// are folded into one group per kind and read state, read ones also per period (today, the six
// days before, earlier); every other notification stands alone. Days are local calendar days.
import { timestampDate } from "@bufbuild/protobuf/wkt";
import { UserNotification_Status, type UserNotification } from "../../frame/service/api";

export type GroupKind = "review" | "write";
export type Period = "today" | "week" | "earlier";

export interface InboxGroup {
  kind: GroupKind;
  unread: boolean;
  /** Only for read groups. */
  period?: Period;
  /** Newest first. */
  items: UserNotification[];
  /** The run of consecutive days with an item, ending on the newest item's day. */
  days: number;
}

export type InboxRow = { item: UserNotification } | { group: InboxGroup };

const KINDS: Record<string, GroupKind> = { "/random-review": "review", "/": "write" };

/** The kind of an address inside the interface; web addresses and others have none. */
export function linkKind(link: string): GroupKind | undefined {
  if (!link.startsWith("/") || link.startsWith("//")) return undefined;
  return KINDS[new URL(link, "http://interface.invalid").pathname];
}

const midnight = (d: Date) => new Date(d.getFullYear(), d.getMonth(), d.getDate());

/** Whole local days from `then` to `now` (0 on the same day), whatever the daylight-saving shifts. */
export function daysAgo(then: Date, now: Date): number {
  return Math.round((midnight(now).getTime() - midnight(then).getTime()) / 86_400_000);
}

export function periodOf(then: Date, now: Date): Period {
  const days = daysAgo(then, now);
  return days <= 0 ? "today" : days <= 6 ? "week" : "earlier";
}

/** Consecutive local days with an item, counted back from the newest one's day. */
export function dayRun(times: readonly Date[], now: Date): number {
  const days = new Set(times.map((t) => daysAgo(t, now)));
  const newest = Math.min(...days);
  let run = 0;
  while (days.has(newest + run)) run += 1;
  return run;
}

const timeOf = (n: UserNotification) => (n.createTime ? timestampDate(n.createTime) : new Date(0));

/** The rows of a list sorted newest first; a group sits where its newest item was. */
export function inboxRows(list: readonly UserNotification[], now: Date): InboxRow[] {
  const rows: InboxRow[] = [];
  const groups = new Map<string, InboxGroup>();
  for (const item of list) {
    const kind = linkKind(item.link);
    if (!kind) {
      rows.push({ item });
      continue;
    }
    const unread = item.status === UserNotification_Status.UNREAD;
    const period = unread ? undefined : periodOf(timeOf(item), now);
    const key = `${kind}|${period ?? "unread"}`;
    const group = groups.get(key);
    if (group) group.items.push(item);
    else {
      const created: InboxGroup = { kind, unread, period, items: [item], days: 0 };
      groups.set(key, created);
      rows.push({ group: created });
    }
  }
  for (const group of groups.values()) group.days = dayRun(group.items.map(timeOf), now);
  return rows;
}
