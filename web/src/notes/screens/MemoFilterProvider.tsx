// Keeps the memo filters and the address's `filter` parameter in step: changing the filters
// rewrites the parameter in place (no history entry), and a changed parameter (back, forward, a
// link) rewrites the filters.
import { createContext, useCallback, useContext, useMemo, type ReactNode } from "react";
import { useSearchParams } from "react-router";
import { FILTER_PARAM, parseMemoFilters, withFilters, type MemoFilter } from "./memo-filter";

export interface MemoFilterValue {
  filters: MemoFilter[];
  setFilters(filters: MemoFilter[]): void;
}

const MemoFilterContext = createContext<MemoFilterValue | undefined>(undefined);

export function MemoFilterProvider({ children }: { children: ReactNode }) {
  const [params, setParams] = useSearchParams();
  const param = params.get(FILTER_PARAM);
  const filters = useMemo(() => parseMemoFilters(param), [param]);
  const setFilters = useCallback(
    (next: MemoFilter[]) => setParams((current) => withFilters(current, next), { replace: true }),
    [setParams],
  );
  const value = useMemo(() => ({ filters, setFilters }), [filters, setFilters]);
  return <MemoFilterContext.Provider value={value}>{children}</MemoFilterContext.Provider>;
}

export function useMemoFilter(): MemoFilterValue {
  const value = useContext(MemoFilterContext);
  if (!value) throw new Error("useMemoFilter outside MemoFilterProvider");
  return value;
}
