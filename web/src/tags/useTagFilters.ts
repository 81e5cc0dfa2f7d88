// The tag filters of the address as tag operations change them: a renamed, merged or deleted tag.
import { useCallback } from "react";
import { useLocation, useNavigate } from "react-router";
import { readFilters, TAG_FACTOR, withFilters, type MemoFilter } from "../notes";
import { isAtOrBelow, movedTag } from "./tag-tree";

/** Rewrites (or, with no `to`, removes) the tag filters at or below `from`, replacing the history entry. */
export function useRewriteTagFilters(): (from: string, to?: string) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (from: string, to?: string) => {
      const params = new URLSearchParams(search);
      const filters = readFilters(params);
      const next: MemoFilter[] = filters.flatMap((f) => {
        if (f.factor !== TAG_FACTOR || !isAtOrBelow(f.value, from)) return [f];
        return to === undefined ? [] : [{ ...f, value: movedTag(f.value, from, to) }];
      });
      if (JSON.stringify(next) === JSON.stringify(filters)) return;
      navigate({ pathname, search: `?${withFilters(params, next)}` }, { replace: true });
    },
    [pathname, search, navigate],
  );
}

/** Makes `tag` the only tag filter, replacing the history entry. */
export function useSetOnlyTagFilter(): (tag: string) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (tag: string) => {
      const params = new URLSearchParams(search);
      const others = readFilters(params).filter((f) => f.factor !== TAG_FACTOR);
      navigate({ pathname, search: `?${withFilters(params, [...others, { factor: TAG_FACTOR, value: tag }])}` }, { replace: true });
    },
    [pathname, search, navigate],
  );
}
