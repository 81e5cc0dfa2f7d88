// The detail of one task: title, list, priority, dates, reminder, repeat, pictures, sub-tasks and
// note. As the wide layout's pane or drawer it saves 500 ms after the last change; as the narrow
// layout's sheet it saves on "Save" and drops the draft otherwise. A value that does not read stays
// in its field with the reason under it and is not written; moving a date of a repeating memo task
// first asks whether the change is for this occurrence only. A tick or "Skip this one" acts on the
// task with the unsaved draft applied, in one write.
import { useEffect, useRef, useState, type ReactNode } from "react";
import { Dialog, useT } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import { PageIcon } from "../page/page-icons";
import { memoTitle } from "../task-text";
import { TaskRunControl } from "../timer/TaskRunControl";
import type { PageRun } from "../timer/use-page-run";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { ReminderRow } from "../reminders/presets/ReminderRow";
import {
  applyDraftToContent,
  asksSeries,
  draftChanges,
  draftFromItem,
  draftProblems,
  itemForAction,
  itemWithDraft,
  type TaskDraft,
} from "./draft";
import { SubtaskEditor } from "./SubtaskEditor";
import { TaskDetailFields } from "./TaskDetailFields";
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

export type TaskDetailVariant = "pane" | "drawer" | "sheet";

/** What the reminder row needs from the page: the notification permission and the way to its settings. */
export interface TaskDetailReminders {
  permission?: string | undefined;
  openReminderSettings?: (() => void) | undefined;
}

export interface TaskDetailPanelProps extends TaskDetailCallbacks, TaskDetailReminders {
  item: TodoItem | null;
  stale: boolean;
  /** The page's focus timer: its state line and controls, or a start button. */
  run?: PageRun;
  variant?: TaskDetailVariant;
  lists?: readonly TodoList[];
  now?: Date;
  /** Closes the drawer or the sheet. */
  onClose?(): void;
}

export type SaveResult = "clean" | "saved" | "deferred";

const SAVE_AFTER_MS = 500;
const NOTE_LIMIT = 800;

export function TaskDetailPanel({ item, variant = "pane", onClose, ...rest }: TaskDetailPanelProps) {
  const t = useT();
  if (!item)
    return variant === "pane" ? (
      <aside className="todo-detail" data-empty>
        <PageIcon name="note" size={28} />
        <p>{t("todo.detail.empty")}</p>
      </aside>
    ) : null;
  const panel = <OpenPanel key={taskKeyOf(item)} item={item} variant={variant} onClose={onClose} {...rest} />;
  if (variant === "pane") return panel;
  return (
    <Dialog open onClose={() => onClose?.()} variant="sheet" closeButton={false} className={`todo-detail-${variant}`}>
      {panel}
    </Dialog>
  );
}

function OpenPanel({
  item,
  stale,
  variant,
  run,
  permission,
  openReminderSettings,
  lists = [],
  now = new Date(),
  onClose,
  ...on
}: Omit<TaskDetailPanelProps, "item"> & { item: TodoItem; variant: TaskDetailVariant }) {
  const t = useT();
  const [working, setWorking] = useState(item);
  const [draft, setDraft] = useState(() => draftFromItem(item));
  const [series, setSeries] = useState<string | null>(null);
  const closing = useRef(false);
  const [seen, setSeen] = useState(item);
  if (item !== seen) {
    // The task changed outside the panel (a snooze, a write from its row): shown as it now is,
    // unless the user has edits the panel has not saved yet.
    setSeen(item);
    const unsaved = draftChanges(working, draft);
    if (series === null && !unsaved.content && !unsaved.list) {
      setWorking(item);
      setDraft(draftFromItem(item));
    }
  }
  const base = draftFromItem(working);
  const problems = Object.fromEntries(
    Object.entries(draftProblems(draft)).filter(([field]) => base[field as keyof TaskDraft] !== draft[field as keyof TaskDraft]),
  );
  const edit = (patch: Partial<TaskDraft>) => setDraft((d) => ({ ...d, ...patch }));
  const autosaves = variant !== "sheet";

  const save = (): SaveResult => {
    if (stale || closing.current || Object.keys(problems).length > 0) return "clean";
    const changes = draftChanges(working, draft);
    if (!changes.content && !changes.list) return "clean";
    if (working.transientId !== undefined) {
      on.onSaveTransient(working, draft);
      setWorking(itemWithDraft(working, draft));
      return "saved";
    }
    if (changes.list) on.onSetList(working, draft.listUid);
    let content: string | undefined;
    if (changes.content) {
      content = applyDraftToContent(working, draft);
      if (asksSeries(working, draft)) {
        setSeries(content);
        return "deferred";
      }
      on.onWrite(working, content);
    }
    setWorking(itemWithDraft(working, draft, content));
    return "saved";
  };
  const saveRef = useRef(save);
  saveRef.current = save;
  useEffect(() => {
    if (series !== null || !autosaves) return;
    const timer = setTimeout(() => saveRef.current(), SAVE_AFTER_MS);
    return () => clearTimeout(timer);
  }, [draft, series, autosaves]);
  useEffect(() => () => void (autosaves && saveRef.current()), [autosaves]);

  /** Ends the panel with an action on the task as the draft shows it: draft and action land in one write. */
  const ending = (run: (item: TodoItem) => void) => () => {
    closing.current = true;
    if (stale) return run(working);
    const usable = { ...draft, ...Object.fromEntries(Object.keys(problems).map((field) => [field, base[field as keyof TaskDraft]])) };
    if (working.transientId === undefined && draftChanges(working, usable).list) on.onSetList(working, usable.listUid);
    run(itemForAction(working, usable));
  };
  const answer = (only: boolean) => {
    closing.current = true;
    if (only) on.onDetachOnce(working, series!);
    else on.onWrite(working, series!);
    setSeries(null);
    onClose?.();
  };

  const head: ReactNode = variant === "sheet" && (
    <div className="todo-detail-back">
      <button type="button" className="todo-icon-button" aria-label={t("todo.detail.back")} onClick={onClose}>
        <PageIcon name="arrow-left" />
      </button>
    </div>
  );

  return (
    <aside className="todo-detail" data-variant={variant} aria-label={working.text}>
      {head}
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
          data-checked={working.checked || undefined}
          onClick={ending((current) => on.onComplete(current, !working.checked))}
        />
        <textarea
          className="todo-detail-title"
          rows={1}
          aria-label={t("todo.detail.title")}
          data-closed={working.checked || undefined}
          value={draft.title}
          onChange={(e) => edit({ title: e.target.value })}
        />
      </div>
      {stale && <p className="todo-detail-stale">{t("todo.detail.stale")}</p>}
      {working.memoName && (
        <button type="button" className="todo-detail-source" onClick={() => (save(), on.onOpenNote(working))}>
          <PageIcon name="note" />
          {memoTitle(working.sourceContent) || t("todo.detail.source")}
        </button>
      )}
      <TaskDetailFields
        draft={draft}
        edit={edit}
        setImages={(update) => setDraft((d) => ({ ...d, images: update(d.images) }))}
        lists={lists}
        now={now}
        taskText={working.text}
        problems={problems}
        reminderRow={
          <ReminderRow
            taskText={draft.title}
            value={draft.reminder}
            due={draft.due}
            scheduled={draft.scheduled}
            permission={permission}
            openReminderSettings={openReminderSettings}
            onChange={(reminder) => edit({ reminder })}
          />
        }
      />
      {variant === "sheet" && working.memoName && <p className="todo-detail-hint">{t("todo.detail.lists-on-notes")}</p>}
      {working.repeat && (
        <button type="button" className="todo-detail-skip" onClick={ending(on.onSkip)}>
          <PageIcon name="repeat" />
          {t("todo.detail.skip")}
        </button>
      )}
      <SubtaskEditor subtasks={draft.subtasks} onChange={(subtasks) => edit({ subtasks })} />
      <textarea
        className="todo-detail-note"
        maxLength={NOTE_LIMIT}
        placeholder={t("todo.detail.note")}
        value={draft.note}
        onChange={(e) => edit({ note: e.target.value })}
      />
      {draft.note !== "" && <small>{`${draft.note.length}/${NOTE_LIMIT}`}</small>}
      {series !== null ? (
        <footer className="todo-detail-series">
          <p>{t("todo.detail.series")}</p>
          <button type="button" onClick={() => answer(true)}>
            {t("todo.detail.only-once")}
          </button>
          <button type="button" onClick={() => answer(false)}>
            {t("todo.detail.following")}
          </button>
        </footer>
      ) : (
        variant === "sheet" &&
        !stale && (
          <footer className="todo-detail-footer">
            <button
              type="button"
              className="kit-button"
              data-variant="primary"
              onClick={() => {
                if (save() === "deferred") return;
                closing.current = true;
                onClose?.();
              }}
            >
              {t("todo.detail.save")}
            </button>
          </footer>
        )
      )}
    </aside>
  );
}
