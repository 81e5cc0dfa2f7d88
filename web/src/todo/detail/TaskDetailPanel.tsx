// The wide layout's detail pane of one task: title, priority, dates, reminder, repeat, sub-tasks,
// note and pictures, saved 500 ms after the last change. A value that does not read stays in its
// field with the reason under it and is not written; moving a date of a repeating memo task first
// asks whether the change is for this occurrence only.
import { useEffect, useRef, useState } from "react";
import { useT } from "../../kit";
import { PRIORITY_LEVELS, type Priority } from "../markers";
import { priorityQuadrantLabel } from "../priority";
import { memoTitle } from "../task-text";
import { TaskRunControl } from "../timer/TaskRunControl";
import type { PageRun } from "../timer/use-page-run";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { ReminderRow } from "../reminders/presets/ReminderRow";
import { DetailImages } from "./DetailImages";
import { applyDraftToContent, asksSeries, draftChanges, draftFromItem, draftProblems, itemWithDraft, type TaskDraft } from "./draft";
import "./detail.css";

export interface TaskDetailCallbacks {
  onWrite(item: TodoItem, content: string): void;
  onSaveTransient(item: TodoItem, draft: TaskDraft): void;
  onSetList(item: TodoItem, listUid: string): void;
  onComplete(item: TodoItem, checked: boolean): void;
  onSkip(item: TodoItem): void;
  onDetachOnce(item: TodoItem, content: string): void;
  onOpenNote(item: TodoItem): void;
}

/** What the reminder row needs from the page: the notification permission and the way to its settings. */
export interface TaskDetailReminders {
  permission?: string | undefined;
  openReminderSettings?: (() => void) | undefined;
}

interface PanelProps extends TaskDetailReminders {
  stale: boolean;
  /** The page's focus timer: its state line and controls, or a start button. */
  run?: PageRun;
}

const SAVE_AFTER_MS = 500;
const NOTE_LIMIT = 800;

export function TaskDetailPanel({ item, ...props }: { item: TodoItem | null } & PanelProps & TaskDetailCallbacks) {
  const t = useT();
  if (!item)
    return (
      <aside className="todo-detail" data-empty>
        <p>{t("todo.detail.empty")}</p>
      </aside>
    );
  return <OpenPanel key={taskKeyOf(item)} item={item} {...props} />;
}

function OpenPanel({
  item,
  stale,
  run,
  permission,
  openReminderSettings,
  ...on
}: { item: TodoItem } & PanelProps & TaskDetailCallbacks) {
  const t = useT();
  const [working, setWorking] = useState(item);
  const [draft, setDraft] = useState(() => draftFromItem(item));
  const [series, setSeries] = useState<string | null>(null);
  const [subtask, setSubtask] = useState("");
  const closing = useRef(false);
  const problems = draftProblems(draft);
  const edit = (patch: Partial<TaskDraft>) => setDraft((d) => ({ ...d, ...patch }));

  const save = (): void => {
    if (stale || closing.current || Object.keys(problems).length > 0) return;
    const changes = draftChanges(working, draft);
    if (!changes.content && !changes.list) return;
    if (working.transientId !== undefined) {
      on.onSaveTransient(working, draft);
      setWorking(itemWithDraft(working, draft));
      return;
    }
    if (changes.list) on.onSetList(working, draft.listUid);
    let content: string | undefined;
    if (changes.content) {
      content = applyDraftToContent(working, draft);
      if (asksSeries(working, draft)) return setSeries(content);
      on.onWrite(working, content);
    }
    setWorking(itemWithDraft(working, draft, content));
  };
  const saveRef = useRef(save);
  saveRef.current = save;
  useEffect(() => {
    if (series !== null) return;
    const timer = setTimeout(() => saveRef.current(), SAVE_AFTER_MS);
    return () => clearTimeout(timer);
  }, [draft, series]);
  useEffect(() => () => saveRef.current(), []);

  const answer = (only: boolean) => {
    closing.current = true;
    if (only) on.onDetachOnce(working, series!);
    else on.onWrite(working, series!);
    setSeries(null);
  };
  const dateField = (field: "scheduled" | "due" | "repeat" | "repeatUntil", label: string) => (
    <label className="todo-detail-field">
      <span>{t(label)}</span>
      <input
        value={draft[field]}
        placeholder={t("todo.detail.none")}
        aria-invalid={!!problems[field] || undefined}
        onChange={(e) => edit({ [field]: e.target.value })}
      />
      {problems[field] && (
        <small role="alert" className="todo-field-error">
          {t(problems[field]!)}
        </small>
      )}
    </label>
  );

  return (
    <aside className="todo-detail" aria-label={working.text}>
      {run && (
        <div className="todo-detail-header">
          <TaskRunControl item={item} {...run} />
        </div>
      )}
      <div className="todo-detail-head">
        <button
          type="button"
          role="checkbox"
          aria-checked={working.checked}
          aria-label={working.text}
          className="todo-check"
          onClick={() => {
            closing.current = true;
            on.onComplete(working, !working.checked);
          }}
        />
        <textarea
          className="todo-detail-title"
          rows={1}
          aria-label={t("todo.detail.title")}
          value={draft.title}
          onChange={(e) => edit({ title: e.target.value })}
        />
      </div>
      {stale && <p className="todo-detail-stale">{t("todo.detail.stale")}</p>}
      {working.memoName && (
        <button type="button" className="todo-detail-source" onClick={() => (save(), on.onOpenNote(working))}>
          {memoTitle(working.sourceContent) || t("todo.detail.source")}
        </button>
      )}
      <label className="todo-detail-field">
        <span>{t("todo.detail.priority")}</span>
        <select value={draft.priority ?? ""} onChange={(e) => edit({ priority: (e.target.value || null) as Priority | null })}>
          {PRIORITY_LEVELS.map((level) => (
            <option key={level} value={level}>
              {priorityQuadrantLabel(level, t)}
            </option>
          ))}
          <option value="">{t("todo.detail.none")}</option>
        </select>
      </label>
      {dateField("scheduled", "todo.detail.planned")}
      {dateField("due", "todo.detail.due")}
      <ReminderRow
        taskText={draft.title}
        value={draft.reminder}
        due={draft.due}
        scheduled={draft.scheduled}
        permission={permission}
        openReminderSettings={openReminderSettings}
        onChange={(reminder) => edit({ reminder })}
      />
      {dateField("repeat", "todo.detail.repeat")}
      {draft.repeat.trim() !== "" && dateField("repeatUntil", "todo.detail.end-repeat")}
      {working.repeat && (
        <button
          type="button"
          onClick={() => {
            closing.current = true;
            on.onSkip(working);
          }}
        >
          {t("todo.detail.skip")}
        </button>
      )}
      <div className="todo-detail-subtasks">
        <input
          value={subtask}
          placeholder={t("todo.detail.subtask")}
          onChange={(e) => setSubtask(e.target.value)}
          onKeyDown={(e) => {
            if (e.key !== "Enter" || e.nativeEvent.isComposing || subtask.trim() === "") return;
            edit({ subtasks: [...draft.subtasks, { text: subtask.trim(), done: false }] });
            setSubtask("");
          }}
        />
        {draft.subtasks.map((s, i) => (
          <div key={`${draft.subtasks.slice(0, i).filter((o) => o.text === s.text).length}:${s.text}`} className="todo-detail-subtask">
            <button
              type="button"
              className="todo-subtask-check"
              aria-label={s.text}
              aria-pressed={s.done}
              onClick={() => edit({ subtasks: draft.subtasks.map((o, j) => (j === i ? { ...o, done: !o.done } : o)) })}
            />
            <span data-done={s.done || undefined}>{s.text}</span>
            <button
              type="button"
              aria-label={t("todo.detail.remove-subtask")}
              onClick={() => edit({ subtasks: draft.subtasks.filter((_, j) => j !== i) })}
            >
              −
            </button>
          </div>
        ))}
      </div>
      <textarea
        className="todo-detail-note"
        maxLength={NOTE_LIMIT}
        placeholder={t("todo.detail.note")}
        value={draft.note}
        onChange={(e) => edit({ note: e.target.value })}
      />
      {draft.note !== "" && <small>{`${draft.note.length}/${NOTE_LIMIT}`}</small>}
      <div className="todo-detail-field">
        <span>{t("todo.detail.images")}</span>
        <DetailImages images={draft.images} onChange={(update) => setDraft((d) => ({ ...d, images: update(d.images) }))} />
      </div>
      {series !== null && (
        <footer className="todo-detail-series">
          <p>{t("todo.detail.series")}</p>
          <button type="button" onClick={() => answer(true)}>
            {t("todo.detail.only-once")}
          </button>
          <button type="button" onClick={() => answer(false)}>
            {t("todo.detail.following")}
          </button>
        </footer>
      )}
    </aside>
  );
}
