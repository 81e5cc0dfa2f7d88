// The time a card shows: the memo's display time, else its creation time.
import { i18n } from "../../kit/i18n";
import { formatDateTime } from "../../kit";
import type { Memo } from "../content";

export function memoTimeText(memo: Memo): string {
  const text = memo.displayTime ?? memo.createTime;
  const date = text ? new Date(text) : undefined;
  return date && !Number.isNaN(date.getTime()) ? formatDateTime(date, i18n.language) : "";
}
