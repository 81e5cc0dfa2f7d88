// The to-do collection: the tasks of the user's rarid (open ones, those of the last seven days and an
// optional older window) followed by the day's transient tasks, with each memo's list.
import { useQuery } from "@tanstack/react-query";
import { useCallback, useMemo } from "react";
import { todoListServiceClient, todoServiceClient } from "../../frame/service/session/clients";
import { useOptionalAuth } from "../../frame/session";
import { timestampToSecs } from "../../notes";
import { formatLocalDate } from "../dates";
import type { TodoItem } from "../todo-items";
import { groupTasks } from "../view/task-groups";
import { linkNamesKey, todoListKeys, transientTaskKeys } from "./keys";
import { memoTasks } from "./memo-task-cache";
import { taskQueryFilters } from "./scope";
import { useTaskMemoPages } from "./task-memo-pages";
import { currentTransientTasks, transientToItem } from "./transient";

type MemoLike = { name?: string; content?: string; createTime?: Parameters<typeof timestampToSecs>[0] };

/** The tasks of the rarid in order, a memo met again skipped. */
export function collectMemoTasks(lists: readonly (readonly MemoLike[])[]): TodoItem[] {
  const seen = new Set<string>();
  const items: TodoItem[] = [];
  for (const rarid of lists)
    for (const memo of rarid) {
      const name = memo.name ?? "";
      if (seen.has(name)) continue;
      seen.add(name);
      const createdSec = memo.createTime ? timestampToSecs(memo.createTime) : 0;
      items.push(...memoTasks({ name, content: memo.content ?? "", ...(createdSec ? { createdSec } : {}) }));
    }
  return items;
}

/** The memo items with the list of their memo's link. */
export function withMemoLists(items: TodoItem[], links: ReadonlyMap<string, string>): TodoItem[] {
  if (links.size === 0) return items;
  return items.map((item) => {
    const listUid = links.get(item.memoName);
    return listUid ? { ...item, listUid } : item;
  });
}

export function useTodoItems(now: Date, historyStart?: Date) {
  const user = useOptionalAuth()?.currentUser?.name;
  const localDate = formatLocalDate(now);
  const filters = useMemo(() => taskQueryFilters(user, now, historyStart), [user, now, historyStart]);
  const open = useTaskMemoPages(filters.open);
  const recent = useTaskMemoPages(filters.recent);
  const history = useTaskMemoPages(filters.history ?? "", filters.history !== null);

  const memoItems = useMemo(
    () => collectMemoTasks(filters.history === null ? [open.rarid, recent.rarid] : [open.rarid, recent.rarid, history.rarid]),
    [open.rarid, recent.rarid, history.rarid, filters.history],
  );
  const names = useMemo(() => [...new Set(memoItems.map((item) => item.memoName))], [memoItems]);
  const namesKey = useMemo(() => linkNamesKey(names), [names]);

  const transient = useQuery({
    queryKey: transientTaskKeys.day(localDate),
    queryFn: async () => (await todoServiceClient.listTransientTasks({ localDate })).tasks,
  });
  // The lists of the rarid are asked for once every memo query holds all its pages: one request for the
  // whole collection rather than one for each page on its way.
  const memoPagesDue = open.loading || recent.loading || (filters.history !== null && history.loading);
  const links = useQuery({
    queryKey: todoListKeys.links(namesKey),
    queryFn: async () => (await todoListServiceClient.listTodoListMemoLinks({ memoUids: names })).links,
    enabled: names.length > 0 && !memoPagesDue,
  });

  const linkMap = useMemo(() => new Map((links.data ?? []).map((link) => [link.memoUid, link.listUid])), [links.data]);
  const items = useMemo(() => {
    const transientItems = currentTransientTasks(transient.data ?? [], localDate).map(transientToItem);
    return [...withMemoLists(memoItems, linkMap), ...transientItems];
  }, [memoItems, linkMap, transient.data, localDate]);
  const groups = useMemo(() => groupTasks(items, now), [items, now]);

  const hasHistory = filters.history !== null;
  const { refetch: refetchOpen } = open;
  const { refetch: refetchRecent } = recent;
  const { refetch: refetchHistory } = history;
  const { refetch: refetchTransient } = transient;
  const { refetch: refetchLinks } = links;
  const retry = useCallback(() => {
    void refetchOpen();
    void refetchRecent();
    if (hasHistory) void refetchHistory();
    void refetchTransient();
    if (names.length > 0) void refetchLinks();
  }, [refetchOpen, refetchRecent, refetchHistory, refetchTransient, refetchLinks, hasHistory, names.length]);

  return {
    items,
    groups,
    loading: open.loading,
    isError: open.isError || recent.isError,
    truncated: open.truncated,
    historyLoading: hasHistory && (history.loading || history.isPlaceholderData),
    historyError: hasHistory && history.isError,
    historyTruncated: hasHistory && history.truncated && !history.isPlaceholderData,
    retry,
  };
}
