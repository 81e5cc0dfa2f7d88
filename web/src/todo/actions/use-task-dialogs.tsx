// The dialogs a row's menu opens: the date dialog on the row's date field, and the list picker.
import { useMemo, useState, type ReactNode } from "react";
import { TaskDatePicker } from "../detail/TaskDatePicker";
import { useTodoLists } from "../collection/list-writes";
import { MoveToListDialog } from "../lists/MoveToListDialog";
import { useSetTaskList } from "../lists/use-set-list";
import type { DateField } from "../markers";
import type { TodoItem } from "../todo-items";
import type { TaskActions } from "./use-task-actions";

const dialogFields = (item: TodoItem): DateField[] => (item.start ? ["scheduled", "start", "due"] : ["scheduled", "due"]);

export function useTaskDialogs(
  actions: TaskActions,
  items: readonly TodoItem[],
  now: Date,
  onNewList?: () => void,
): { actions: TaskActions & { setList(item: TodoItem, listUid: string): void }; dialogs: ReactNode } {
  const lists = useTodoLists().data ?? [];
  const setList = useSetTaskList(lists, items);
  const [dating, setDating] = useState<{ item: TodoItem; field: DateField } | null>(null);
  const [moving, setMoving] = useState<TodoItem | null>(null);
  const withDialogs = useMemo(
    () => ({
      ...actions,
      changeDate: (item: TodoItem, field: DateField) => setDating({ item, field }),
      moveToList: (item: TodoItem) => setMoving(item),
      setList: (item: TodoItem, listUid: string) => void setList(item, listUid),
    }),
    [actions, setList],
  );
  const dialogs = (
    <>
      {dating && (
        <TaskDatePicker
          open
          onClose={() => setDating(null)}
          taskText={dating.item.text}
          fields={dialogFields(dating.item)}
          initialField={dialogFields(dating.item).includes(dating.field) ? dating.field : "due"}
          values={{ scheduled: dating.item.scheduled, start: dating.item.start, due: dating.item.due }}
          now={now}
          onConfirm={(changes) => actions.setDates(dating.item, changes)}
        />
      )}
      <MoveToListDialog
        item={moving}
        lists={lists}
        onPick={(item, uid) => void setList(item, uid)}
        onClose={() => setMoving(null)}
        onNewList={onNewList}
      />
    </>
  );
  return { actions: withDialogs, dialogs };
}
