// The memo filters in the address: the query parameter `filter` holds pairs "factor:value" (the value
// URI-encoded) joined by commas; an unreadable parameter means no filters.

export interface MemoFilter {
  factor: string;
  value: string;
}

export const TAG_FACTOR = "tagSearch";

export function readFilters(param: string | null): MemoFilter[] {
  if (!param) return [];
  try {
    return param.split(",").map((pair) => {
      const at = pair.indexOf(":");
      if (at <= 0) throw new Error("filter: no factor");
      return { factor: pair.slice(0, at), value: decodeURIComponent(pair.slice(at + 1)) };
    });
  } catch {
    return [];
  }
}

export const writeFilters = (filters: readonly MemoFilter[]) =>
  filters.map((f) => `${f.factor}:${encodeURIComponent(f.value)}`).join(",");

/** `search` with its filter parameter replaced (removed when there is none left). */
export function withFilters(search: URLSearchParams, filters: readonly MemoFilter[]): URLSearchParams {
  const next = new URLSearchParams(search);
  if (filters.length === 0) next.delete("filter");
  else next.set("filter", writeFilters(filters));
  return next;
}
