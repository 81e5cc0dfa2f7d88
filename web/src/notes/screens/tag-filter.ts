// The tag filter among the memo filters of the address (the `filter` query parameter), and choosing a
// tag anywhere: off the memo lists it opens "/" filtered by that tag; on them it toggles the tag as the
// only tag filter.
import { useCallback } from "react";
import { useLocation, useNavigate } from "react-router";
import { ROUTES } from "../../kit";
import { FILTER_PARAM, parseMemoFilters, withFilters } from "./memo-filter";

export const TAG_FACTOR = "tagSearch";

export const readFilters = (search: string | URLSearchParams) => parseMemoFilters(new URLSearchParams(search).get(FILTER_PARAM));

const onTagLists = (path: string) => path === ROUTES.ROOT || path === ROUTES.ARCHIVED || path === ROUTES.EXPLORE || path.startsWith("/u/");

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
