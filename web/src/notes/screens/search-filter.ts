// The search among the memo filters of the address: one filter of the factor `contentSearch` holding
// what the user typed. Its words (split at blanks) must each be in a memo's content.
import type { MemoFilter } from "./memo-filter";

export const SEARCH_FACTOR = "contentSearch";

export const searchWords = (query: string): string[] => query.split(/\s+/).filter((word) => word !== "");

/** The search of a list of filters, "" when there is none. */
export const searchOf = (filters: readonly MemoFilter[]): string => filters.find((f) => f.factor === SEARCH_FACTOR)?.value ?? "";

/** The filters with the search replaced (dropped when the query has no words), the other filters kept in place. */
export function withSearch(filters: readonly MemoFilter[], query: string): MemoFilter[] {
  const others = filters.filter((f) => f.factor !== SEARCH_FACTOR);
  return searchWords(query).length === 0 ? others : [...others, { factor: SEARCH_FACTOR, value: query.trim() }];
}
