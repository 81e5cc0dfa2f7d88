// The memo filters as the query parameter `filter` carries them: pairs of a factor, a colon and
// the URI-encoded value, joined by commas.

export interface MemoFilter {
  factor: string;
  value: string;
}

export const FILTER_PARAM = "filter";

/** The filters of a parameter; an unreadable parameter (or none) gives no filters. */
export function parseMemoFilters(param: string | null): MemoFilter[] {
  if (!param) return [];
  const filters: MemoFilter[] = [];
  for (const pair of param.split(",")) {
    const colon = pair.indexOf(":");
    if (colon <= 0) return [];
    try {
      filters.push({ factor: pair.slice(0, colon), value: decodeURIComponent(pair.slice(colon + 1)) });
    } catch {
      return [];
    }
  }
  return filters;
}

export function formatMemoFilters(filters: readonly MemoFilter[]): string {
  return filters.map((f) => `${f.factor}:${encodeURIComponent(f.value)}`).join(",");
}

/** `search` with its filter parameter replaced (removed when there is none left). */
export function withFilters(search: URLSearchParams, filters: readonly MemoFilter[]): URLSearchParams {
  const next = new URLSearchParams(search);
  if (filters.length === 0) next.delete(FILTER_PARAM);
  else next.set(FILTER_PARAM, formatMemoFilters(filters));
  return next;
}
