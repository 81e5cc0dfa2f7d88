// The page's selected task and its detail pane: the pane follows the selected task key, shows the
// last snapshot as stale when the task left the list, and closes when the view's filter changes.
import { useEffect, useMemo, useState } from "react";
import { taskKeyOf, type TodoItem } from "../todo-items";
import type { TaskActions } from "../actions/use-task-actions";
import type { PageRun } from "../timer/use-page-run";
import { draftDescription, draftRepeatText, type TaskDraft } from "./draft";
import type { TodoList } from "../../frame/service/api";
import { TaskDetailPanel, type TaskDetailReminders, type TaskDetailVariant } from "./TaskDetailPanel";

export function useTaskDetail(
  items: readonly TodoItem[],
  actions: TaskActions & { setList(item: TodoItem, listUid: string): void },
  closeOn: unknown,
  variant: TaskDetailVariant,
  lists: readonly TodoList[],
  now: Date,
  run?: PageRun,
  reminders: TaskDetailReminders = {},
) {
  const [selected, setSelected] = useState<TodoItem | null>(null);
  useEffect(() => setSelected(null), [closeOn]);
  const key = selected && taskKeyOf(selected);
  const current = useMemo(() => (key ? items.find((i) => taskKeyOf(i) === key) : undefined), [items, key]);
  const close = () => setSelected(null);
  const closing =
    <A extends unknown[]>(run: (...a: A) => void) =>
    (...a: A) => {
      close();
      run(...a);
    };
  const panel = (
    <TaskDetailPanel
      item={current ?? selected}
      stale={selected !== null && current === undefined}
      {...reminders}
      variant={variant}
      lists={lists}
      now={now}
      onClose={close}
      onWrite={actions.writeContent}
      onSaveTransient={(item: TodoItem, draft: TaskDraft) =>
        actions.patchTransient(item, {
          title: draft.title,
          priority: draft.priority ?? "",
          plannedDate: draft.scheduled,
          dueDate: draft.due,
          reminder: draft.reminder,
          repeat: draftRepeatText(draft),
          listUid: draft.listUid,
          description: draftDescription(draft),
        })
      }
      onSetList={actions.setList}
      onComplete={closing(actions.complete)}
      onSkip={closing((item: TodoItem) => actions.skip?.(item))}
      onDetachOnce={closing(actions.detachOnce)}
      onOpenNote={(item) => actions.openNote?.(item)}
      run={run}
    />
  );
  return { open: setSelected, panel };
}
