// The menu of a wide row's "More" button: date changes, repeat, note and list moves, delete. Entries
// whose action the page does not give are left out.
import { Menu, useT, type MenuItem } from "../../kit";
import type { TodoItem } from "../todo-items";
import { PageIcon } from "./page-icons";
import type { TodoRowActions } from "./row-actions";
import { rowDateField } from "./row-meta";

type Entry = MenuItem | null;

export function todoRowMenuItems(item: TodoItem, actions: TodoRowActions, t: (key: string) => string): Entry[] {
  const transient = item.transientId !== undefined;
  const entry = (key: string, label: string, run: (() => void) | undefined, danger = false): Entry =>
    run ? { key, label, onSelect: run, danger } : null;
  const { changeDate, defer, skip, stopRepeating, toNote, openNote, moveToList, remove } = actions;
  const groups: Entry[][] = [
    [
      entry("change-date", t("todo.menu.change-date"), changeDate && (() => changeDate(item, rowDateField(item)))),
      entry("defer", t("todo.menu.in-a-week"), defer && (() => defer(item))),
      ...(item.repeat
        ? [
            entry("skip", t("todo.menu.skip"), skip && (() => skip(item))),
            entry("stop-repeat", t("todo.menu.stop-repeat"), stopRepeating && (() => stopRepeating(item))),
          ]
        : []),
      transient
        ? entry("to-note", t("todo.menu.to-note"), toNote && (() => toNote(item)))
        : entry("open-note", t("todo.menu.open-note"), openNote && (() => openNote(item))),
    ],
    [entry("move", t("todo.menu.move"), moveToList && (() => moveToList(item)))],
    [entry("delete", t("todo.menu.delete"), remove && (() => remove(item)), true)],
  ];
  const kept = groups.map((g) => g.filter((e): e is MenuItem => e !== null)).filter((g) => g.length > 0);
  return kept.flatMap((g, i) => (i === 0 ? g : [null, ...g]));
}

export function TodoRowMenu({ item, actions }: { item: TodoItem; actions: TodoRowActions }) {
  const t = useT();
  const items = todoRowMenuItems(item, actions, t);
  if (items.length === 0) return null;
  return (
    <span className="todo-row-more" onClick={(e) => e.stopPropagation()}>
      <Menu trigger={<PageIcon name="ellipsis" />} items={items} label={t("todo.row.more")} />
    </span>
  );
}
