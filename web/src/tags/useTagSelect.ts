// Choosing a tag anywhere: off the memo lists it opens "/" filtered by that tag; on them it toggles the
// tag as the only tag filter.
import { useCallback } from "react";
import { useLocation, useNavigate } from "react-router";
import { ROUTES } from "../kit";
import { readFilters, TAG_FACTOR, withFilters, type MemoFilter } from "./memo-filter";
import { isAtOrBelow, movedTag } from "./tag-tree";

const onTagLists = (path: string) =>
  path === ROUTES.ROOT || path === ROUTES.ARCHIVED || path === ROUTES.EXPLORE || path.startsWith("/u/");

export function useActiveTag(): string | undefined {
  const { search } = useLocation();
  return readFilters(search).find((f) => f.factor === TAG_FACTOR)?.value;
}

export function useTagSelect(): (tag: string) => void {
  const { pathname, search } = useLocation();
  const navigate = useNavigate();
  return useCallback(
    (tag: string) => {
      const only = { factor: TAG_FACTOR, value: tag };
      if (!onTagLists(pathname)) {
        navigate({ pathname: ROUTES.ROOT, search: `?${withFilters(new URLSearchParams(), [only])}` });
        return;
      }
      const params = new URLSearchParams(search);
      const filters = readFilters(params);
      const active = filters.some((f) => f.factor === TAG_FACTOR && f.value === tag);
      const others = filters.filter((f) => f.factor !== TAG_FACTOR);
      navigate({ pathname, search: `?${withFilters(params, active ? others : [...others, only])}` }, { replace: true });
    },
    [pathname, search, navigate],
  );
}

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
