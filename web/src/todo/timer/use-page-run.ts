// The to-do page's timer: the hook's controls as the page's props, the start and switch toasts, the
// finish that completes the task through the page's own completion, the actions that end the timer
// of a task they complete, delete or turn into a note, and whether the narrow focus screen is open.
import { useCallback, useEffect, useMemo, useState } from "react";
import { showToast, t } from "../../kit";
import { useTodoLists } from "../collection/list-writes";
import type { TodoRowActions } from "../page/row-actions";
import { taskKeyOf, type TodoItem } from "../todo-items";
import type { RunSession } from "./run-session";
import { useRunSession } from "./use-run-session";

export interface PageRun {
  runSession: RunSession | null;
  onStartRun(item: TodoItem): void;
  onPauseRun(): void;
  onResumeRun(): void;
  onFinishRun(): void;
}

/** Actions the timer wraps: the row actions, and the completion the detail and the reminder card use. */
type TimedActions = TodoRowActions & {
  complete?(item: TodoItem, checked: boolean): void;
  completeWithoutPrompt?(item: TodoItem, checked: boolean): void;
};

export function usePageRun<A extends TimedActions>(
  collection: { items: TodoItem[]; loading: boolean; isError: boolean },
  given: A,
  narrow = false,
) {
  const { items } = collection;
  const run = useRunSession(items, collection.loading, collection.isError);
  const lists = useTodoLists();
  const { session, start, pause, resume, end, endForKey } = run;
  const [focusOpen, setFocusOpen] = useState(false);
  useEffect(() => {
    if (!session) setFocusOpen(false);
  }, [session]);

  const actions = useMemo<A>(() => {
    const endFor = (item: TodoItem) => endForKey(taskKeyOf(item));
    const wrapped: A = { ...given };
    for (const name of ["complete", "completeWithoutPrompt"] as const) {
      const action = given[name];
      if (action)
        wrapped[name] = (item, checked) => {
          if (checked) endFor(item);
          action(item, checked);
        };
    }
    if (given.toggle)
      wrapped.toggle = (item) => {
        if (!item.checked) endFor(item);
        given.toggle!(item);
      };
    for (const name of ["remove", "toNote"] as const) {
      const action = given[name];
      if (action)
        wrapped[name] = (item) => {
          endFor(item);
          action(item);
        };
    }
    for (const name of ["completeAll", "removeAll"] as const) {
      const action = given[name];
      if (action)
        wrapped[name] = (chosen) => {
          chosen.forEach(endFor);
          action(chosen);
        };
    }
    return wrapped;
  }, [given, endForKey]);

  const onStartRun = useCallback(
    (item: TodoItem) => {
      showToast(t(session ? "todo.run.switched-toast" : "todo.run.started-toast"));
      if (narrow) setFocusOpen(true);
      const listName = item.listUid ? lists.data?.find((list) => list.uid === item.listUid)?.name : undefined;
      start(item, listName);
    },
    [session, lists.data, start, narrow],
  );
  const onFinishRun = useCallback(() => {
    const key = session?.taskKey;
    end();
    const item = items.find((candidate) => taskKeyOf(candidate) === key && !candidate.checked);
    if (item) given.toggle?.(item);
  }, [session, end, items, given]);

  const pageRun: PageRun = { runSession: session, onStartRun, onPauseRun: pause, onResumeRun: resume, onFinishRun };
  const focus = { open: focusOpen && session !== null, show: () => setFocusOpen(true), close: () => setFocusOpen(false) };
  return { actions, pageRun, focus };
}
