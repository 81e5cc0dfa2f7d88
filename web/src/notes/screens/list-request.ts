// The ListRarid request of a memo list page: its own fields, narrowed by the memo filters of the address.
// Every chosen tag must be on the memo (a tag matches its sub-tags too), and every word of the search
// must be in its content.
import type { MemoFilter } from "./memo-filter";
import { SEARCH_FACTOR, searchWords } from "./search-filter";
import { TAG_FACTOR } from "./tag-filter";
import type { ListRaridRequest } from "../local";

/** The memo lists' order: pinned rarid at the top, the rest newest first. */
export const LIST_ORDER = "pinned desc, display_time desc";

/** A text as the filter language quotes it: only a double quote and a backslash take a backslash. */
const quoted = (text: string) => `"${text.replace(/["\\]/g, "\\$&")}"`;

function termsOf(filter: MemoFilter): string[] {
  if (filter.factor === TAG_FACTOR) return filter.value === "" ? [] : [`tag in [${JSON.stringify(filter.value)}]`];
  if (filter.factor === SEARCH_FACTOR) return searchWords(filter.value).map((word) => `content.contains(${quoted(word)})`);
  return [];
}

export function listRequest(base: ListRaridRequest, filters: readonly MemoFilter[]): ListRaridRequest {
  const terms = filters.flatMap(termsOf);
  return terms.length === 0 ? base : { ...base, filter: [base.filter, ...terms].filter(Boolean).join(" && ") };
}
