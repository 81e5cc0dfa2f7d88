// The tag filters among the memo filters of the address (the `filter` query parameter).
import { FILTER_PARAM, formatMemoFilters, parseMemoFilters, type MemoFilter } from "../frame/router/memo-filter";

export type { MemoFilter };

export const TAG_FACTOR = "tagSearch";

export const readFilters = (search: string | URLSearchParams) => parseMemoFilters(new URLSearchParams(search).get(FILTER_PARAM));

/** `search` with its filter parameter replaced (removed when there is none left). */
export function withFilters(search: URLSearchParams, filters: readonly MemoFilter[]): URLSearchParams {
  const next = new URLSearchParams(search);
  if (filters.length === 0) next.delete(FILTER_PARAM);
  else next.set(FILTER_PARAM, formatMemoFilters(filters));
  return next;
}
