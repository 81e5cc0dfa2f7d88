// The ListRarid request of a memo list page: its own fields, narrowed by the tag filters of the address
// (every chosen tag must be on the memo; a tag matches its sub-tags too).
import type { MemoFilter } from "./memo-filter";
import { TAG_FACTOR } from "./tag-filter";
import type { ListRaridRequest } from "../local";

export function listRequest(base: ListRaridRequest, filters: readonly MemoFilter[]): ListRaridRequest {
  const terms = filters.filter((f) => f.factor === TAG_FACTOR && f.value !== "").map((f) => `tag in [${JSON.stringify(f.value)}]`);
  return terms.length === 0 ? base : { ...base, filter: [base.filter, ...terms].filter(Boolean).join(" && ") };
}
