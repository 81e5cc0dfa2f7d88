// The page's filter and selected day, held in its address: read from it on every change (so the
// browser's back and forward restore both), written in place without a history entry.
import { useCallback, useMemo } from "react";
import { useLocation, useNavigate } from "react-router";
import { parseStrictDate } from "../dates";
import { formatTodoFilter, parseTodoFilter, type TodoFilter } from "./todo-filter";

/** The `day` parameter when it names a real date. */
export const readDayParam = (value: string | null): string | null => (value && parseStrictDate(value) ? value : null);

/** The address query with the filter's parameters and the day in place of the old ones; other parameters stay. */
export function todoAddressSearch(search: string, filter: TodoFilter, day: string | null): string {
  const params = new URLSearchParams(search);
  for (const key of ["q", "filter", "day"]) params.delete(key);
  for (const [key, value] of new URLSearchParams(formatTodoFilter(filter))) params.append(key, value);
  if (day) params.set("day", day);
  const text = params.toString();
  return text ? `?${text}` : "";
}

export function useTodoAddress() {
  const navigate = useNavigate();
  const { pathname, search, hash } = useLocation();
  const filter = useMemo(() => parseTodoFilter(search), [search]);
  const day = readDayParam(new URLSearchParams(search).get("day"));
  const write = useCallback(
    (next: TodoFilter, nextDay: string | null) =>
      void navigate({ pathname, search: todoAddressSearch(search, next, nextDay), hash }, { replace: true }),
    [navigate, pathname, search, hash],
  );
  return { filter, day, write };
}
