// The dialog that creates a list or edits one: name, icon and colour. It keeps what it last showed
// while it is opened again for the same list.
import { useState } from "react";
import { Dialog, showToast, t, useT } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import { useCreateTodoList, useUpdateTodoList } from "../collection/list-writes";
import { IconGrid, NAME_LIMIT, nameProblem } from "./IconGrid";
import { ListGlyph } from "./ListGlyph";
import { defaultListColor, LIST_COLORS, LIST_ICONS, listColorOf, listColorVar, listIconOf } from "./list-style";

/** "new", a list's uid, or null while closed. */
export type ListEditorTarget = string | null;

interface Fields {
  target: string;
  name: string;
  icon: string;
  color: string;
}

function loadFields(target: string, lists: readonly TodoList[]): Fields {
  const list = lists.find((l) => l.uid === target);
  return list
    ? { target, name: list.name, icon: listIconOf(list.icon), color: listColorOf(list.color) }
    : { target, name: "", icon: "folder", color: defaultListColor() };
}

export function TodoListEditor({
  target,
  lists,
  onClose,
  onCreated,
}: {
  target: ListEditorTarget;
  lists: readonly TodoList[];
  onClose(): void;
  onCreated(list: TodoList): void;
}) {
  const tr = useT();
  const [fields, setFields] = useState<Fields | null>(null);
  const create = useCreateTodoList();
  const update = useUpdateTodoList();
  if (target !== null && fields?.target !== target) {
    setFields(loadFields(target, lists));
    return null;
  }
  if (target === null || !fields) return null;
  const isNew = target === "new";
  const edit = (patch: Partial<Fields>) => setFields({ ...fields, ...patch });
  const problem = nameProblem(
    fields.name,
    lists.filter((l) => l.uid !== target),
    "todo.list.name-taken",
  );
  const busy = create.isPending || update.isPending;
  const save = async () => {
    const values = { name: fields.name.trim(), icon: fields.icon, color: fields.color };
    try {
      if (isNew) {
        const made = await create.mutateAsync(values);
        showToast(t("todo.list.created", { name: made.name }), "success");
        onClose();
        onCreated(made);
      } else {
        await update.mutateAsync({ uid: target, ...values });
        showToast(t("todo.list.saved"), "success");
        onClose();
      }
    } catch {
      showToast(t("todo.write-failed"), "error");
    }
  };
  return (
    <Dialog open onClose={onClose} title={tr(isNew ? "todo.list.new-title" : "todo.list.edit-title")} className="todo-editor">
      <label className="todo-editor-field">
        <span>{tr("todo.list.name")}</span>
        <span className="todo-editor-name">
          <ListGlyph icon={fields.icon} color={listColorVar(fields.color)} />
          <input
            autoFocus
            value={fields.name}
            maxLength={NAME_LIMIT}
            placeholder={tr("todo.list.name-placeholder")}
            onChange={(e) => edit({ name: e.target.value })}
          />
        </span>
        {problem && <small className="todo-field-error">{tr(problem)}</small>}
      </label>
      <div className="todo-editor-field">
        <span>{tr("todo.list.icon-label")}</span>
        <IconGrid
          label={tr("todo.list.icon-label")}
          icons={LIST_ICONS}
          value={fields.icon}
          color={listColorVar(fields.color)}
          labelOf={(icon) => tr(`todo.list.icon.${icon}`)}
          onPick={(icon) => edit({ icon })}
        />
      </div>
      <div className="todo-editor-field">
        <span>{tr("todo.list.color-label")}</span>
        <div className="todo-color-grid" role="radiogroup" aria-label={tr("todo.list.color-label")}>
          {LIST_COLORS.map((color) => (
            <button
              key={color}
              type="button"
              role="radio"
              aria-checked={color === fields.color}
              aria-label={tr(`todo.list.color.${color}`)}
              title={tr(`todo.list.color.${color}`)}
              style={{ background: listColorVar(color) }}
              onClick={() => edit({ color })}
            />
          ))}
        </div>
      </div>
      <div className="kit-confirm-actions">
        <button type="button" className="kit-button todo-editor-cancel" onClick={onClose}>
          {tr("common.cancel")}
        </button>
        <button type="button" className="kit-button" data-variant="primary" disabled={problem !== undefined || busy} onClick={save}>
          {tr("todo.list.save")}
        </button>
      </div>
    </Dialog>
  );
}
