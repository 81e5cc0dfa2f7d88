// The dialog that saves a filter as a smart list, or edits one: name, icon, keyword and chips for
// lists, tags, priorities and statuses. Sources and unknown terms pass through unchanged.
import { useMemo, useState } from "react";
import { useQueryClient } from "@tanstack/react-query";
import { Dialog, showToast, t, useT } from "../../kit";
import { Code, ConnectError, type TodoList, type TodoSmartList } from "../../frame/service/api";
import { memoInlineTags } from "../../notes";
import type { Priority } from "../markers";
import { priorityQuadrantLabel } from "../priority";
import type { TodoItem } from "../todo-items";
import { IconGrid, NAME_LIMIT, nameProblem } from "./IconGrid";
import { SMART_LIST_ICONS, smartListIconOf } from "./list-style";
import { todoSmartListKeys, useCreateTodoSmartList, useUpdateTodoSmartList } from "./smart-lists";
import {
  formatTodoFilter,
  isTodoFilterActive,
  parseTodoFilter,
  type TodoFilter,
  type TodoPriorityFilter,
  type TodoStatus,
} from "./todo-filter";

/** What the editor opens on: a smart list, or a new one seeded with a filter. */
export type SmartListTarget = { smartList: TodoSmartList } | { seed: TodoFilter };

const STATUS_CHIPS: [TodoStatus, string][] = [
  ["overdue", "todo.group.overdue"],
  ["today", "todo.group.today"],
  ["upcoming", "todo.group.upcoming"],
  ["someday", "todo.smart-list.status-someday"],
  ["notStarted", "todo.smart-list.status-not-started"],
];
const PRIORITY_CHIPS: TodoPriorityFilter[] = ["high", "medium", "low", "lowest", "none"];

/** Every inline tag of the collection's rarid, distinct, in Chinese-locale order. */
export function collectionTags(items: readonly TodoItem[]): string[] {
  const seen = new Set<string>();
  const tags = new Set<string>();
  for (const item of items) {
    if (!item.memoName || seen.has(item.memoName)) continue;
    seen.add(item.memoName);
    for (const tag of memoInlineTags(item.sourceContent)) tags.add(tag);
  }
  return [...tags].sort((a, b) => a.localeCompare(b, "zh-CN"));
}

const toggled = <T,>(values: readonly T[], value: T): T[] =>
  values.includes(value) ? values.filter((v) => v !== value) : [...values, value];

function Chips<T extends string>({
  label,
  options,
  values,
  onToggle,
}: {
  label: string;
  options: readonly [T, string][];
  values: readonly T[];
  onToggle(value: T): void;
}) {
  return (
    <fieldset className="todo-editor-field todo-chips">
      <legend>{label}</legend>
      {options.map(([value, text]) => (
        <button key={value} type="button" className="todo-chip" aria-pressed={values.includes(value)} onClick={() => onToggle(value)}>
          {text}
        </button>
      ))}
    </fieldset>
  );
}

interface Fields {
  name: string;
  icon: string;
  filter: TodoFilter;
}

const load = (target: SmartListTarget): Fields =>
  "smartList" in target
    ? {
        name: target.smartList.name,
        icon: smartListIconOf(target.smartList.icon || "funnel"),
        filter: parseTodoFilter(target.smartList.filter),
      }
    : { name: "", icon: "funnel", filter: target.seed };

export function SmartListEditor({
  target,
  lists,
  smartLists,
  items,
  onClose,
  onCreated,
}: {
  target: SmartListTarget | null;
  lists: readonly TodoList[];
  smartLists: readonly TodoSmartList[];
  items: readonly TodoItem[];
  onClose(): void;
  onCreated(filter: TodoFilter): void;
}) {
  if (!target) return null;
  return <OpenEditor target={target} lists={lists} smartLists={smartLists} items={items} onClose={onClose} onCreated={onCreated} />;
}

function OpenEditor({
  target,
  lists,
  smartLists,
  items,
  onClose,
  onCreated,
}: {
  target: SmartListTarget;
  lists: readonly TodoList[];
  smartLists: readonly TodoSmartList[];
  items: readonly TodoItem[];
  onClose(): void;
  onCreated(filter: TodoFilter): void;
}) {
  const tr = useT();
  const client = useQueryClient();
  const [fields, setFields] = useState(() => load(target));
  const tags = useMemo(() => collectionTags(items), [items]);
  const create = useCreateTodoSmartList();
  const update = useUpdateTodoSmartList();
  const existing = "smartList" in target ? target.smartList : undefined;
  const { filter } = fields;
  const setFilter = (patch: Partial<TodoFilter>) => setFields({ ...fields, filter: { ...filter, ...patch } });
  const missing = filter.lists.filter((uid) => !lists.some((l) => l.uid === uid));
  const taken = nameProblem(
    fields.name,
    smartLists.filter((s) => s.uid !== existing?.uid),
    "todo.smart-list.name-taken",
  );
  const active = isTodoFilterActive(filter);
  const busy = create.isPending || update.isPending;

  const save = async () => {
    const values = { name: fields.name.trim(), icon: fields.icon, filter: formatTodoFilter(filter) };
    try {
      if (existing) {
        await update.mutateAsync({ uid: existing.uid, ...values });
        showToast(t("todo.list.saved"), "success");
        onClose();
      } else {
        const made = await create.mutateAsync(values);
        showToast(t("todo.smart-list.created"), "success");
        onClose();
        onCreated(parseTodoFilter(made.filter));
      }
    } catch (error) {
      if (ConnectError.from(error).code !== Code.NotFound) return showToast(t("todo.smart-list.save-failed"), "error");
      showToast(t("todo.smart-list.gone"), "error");
      void client.invalidateQueries({ queryKey: todoSmartListKeys });
      onClose();
    }
  };

  return (
    <Dialog
      open
      onClose={onClose}
      title={tr(existing ? "todo.smart-list.edit-title" : "todo.smart-list.new-title")}
      className="todo-editor"
    >
      <label className="todo-editor-field">
        <span>{tr("todo.list.name")}</span>
        <input
          autoFocus
          value={fields.name}
          maxLength={NAME_LIMIT}
          placeholder={tr("todo.smart-list.name-placeholder")}
          onChange={(e) => setFields({ ...fields, name: e.target.value })}
        />
        {taken && <small className="todo-field-error">{tr(taken)}</small>}
        {fields.name.trim() !== "" && !active && <small className="todo-field-error">{tr("todo.smart-list.needs-condition")}</small>}
      </label>
      <div className="todo-editor-field">
        <span>{tr("todo.list.icon-label")}</span>
        <IconGrid
          label={tr("todo.list.icon-label")}
          icons={SMART_LIST_ICONS}
          value={fields.icon}
          labelOf={(icon) => tr(icon === "funnel" || icon === "sparkles" ? `todo.smart-list.icon.${icon}` : `todo.list.icon.${icon}`)}
          onPick={(icon) => setFields({ ...fields, icon })}
        />
      </div>
      <label className="todo-editor-field">
        <span>{tr("todo.smart-list.keyword")}</span>
        <input
          value={filter.q}
          placeholder={tr("todo.smart-list.keyword-placeholder")}
          onChange={(e) => setFilter({ q: e.target.value })}
        />
      </label>
      {lists.length > 0 && (
        <Chips
          label={tr("todo.prefs.lists")}
          options={lists.map((l) => [l.uid, l.name] as [string, string])}
          values={filter.lists}
          onToggle={(uid) => setFilter({ lists: toggled(filter.lists, uid) })}
        />
      )}
      {missing.length > 0 && (
        <p className="todo-editor-notice">
          {tr("todo.smart-list.missing-lists", { count: missing.length })}{" "}
          <button
            type="button"
            className="todo-state-link"
            onClick={() => setFilter({ lists: filter.lists.filter((u) => !missing.includes(u)) })}
          >
            {tr("todo.smart-list.remove-missing")}
          </button>
        </p>
      )}
      {tags.length > 0 && (
        <Chips
          label={tr("todo.smart-list.tags")}
          options={tags.map((tag) => [tag, `#${tag}`] as [string, string])}
          values={filter.tags}
          onToggle={(tag) => setFilter({ tags: toggled(filter.tags, tag) })}
        />
      )}
      <Chips
        label={tr("todo.detail.priority")}
        options={PRIORITY_CHIPS.map(
          (p) => [p, p === "none" ? tr("todo.detail.none") : priorityQuadrantLabel(p as Priority, tr)] as [TodoPriorityFilter, string],
        )}
        values={filter.priorities}
        onToggle={(p) => setFilter({ priorities: toggled(filter.priorities, p) })}
      />
      <Chips
        label={tr("todo.smart-list.status")}
        options={STATUS_CHIPS.map(([s, key]) => [s, tr(key)] as [TodoStatus, string])}
        values={filter.statuses}
        onToggle={(s) => setFilter({ statuses: toggled(filter.statuses, s) })}
      />
      <div className="kit-confirm-actions">
        <button type="button" className="kit-button todo-editor-cancel" onClick={onClose}>
          {tr("common.cancel")}
        </button>
        <button
          type="button"
          className="kit-button"
          data-variant="primary"
          disabled={taken !== undefined || !active || busy}
          onClick={save}
        >
          {tr("todo.smart-list.save")}
        </button>
      </div>
    </Dialog>
  );
}
