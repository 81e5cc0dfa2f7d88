// The detail's rows, each an icon-less label of fixed width and its value: list, priority, time,
// reminder, repeat and its end, images. The time and repeat rows open their dialogs.
import { useState, type ReactNode } from "react";
import { useT } from "../../kit";
import type { TodoList } from "../../frame/service/api";
import { splitDateTime } from "../dates";
import { shortDayLabel } from "../day-labels";
import { listColorVar } from "../lists/list-style";
import { PRIORITY_LEVELS, type Priority } from "../markers";
import { PRIORITY_COLORS, PRIORITY_NUMERALS, priorityQuadrantLabel } from "../priority";
import { parseRepeatRule } from "../repeat-rule";
import { DetailImages } from "./DetailImages";
import type { TaskDraft } from "./draft";
import { repeatSummary } from "./repeat-presets";
import { interfaceLocale, RepeatPresetPicker } from "./RepeatPresetPicker";
import { RepeatUntilPicker } from "./RepeatUntilPicker";
import { TaskDatePicker } from "./TaskDatePicker";

export function DetailRow({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div className="todo-detail-field">
      <span>{label}</span>
      <div className="todo-detail-value">{children}</div>
    </div>
  );
}

interface FieldsProps {
  draft: TaskDraft;
  edit(patch: Partial<TaskDraft>): void;
  setImages(update: (images: string[]) => string[]): void;
  lists: readonly TodoList[];
  now: Date;
  taskText: string;
  problems: Partial<Record<keyof TaskDraft, string>>;
  /** The reminder row, with its presets picker. */
  reminderRow: ReactNode;
}

export function TaskDetailFields({ draft, edit, setImages, lists, now, taskText, problems, reminderRow }: FieldsProps) {
  const t = useT();
  const [dialog, setDialog] = useState<"scheduled" | "due" | "repeat" | "until" | null>(null);
  const close = () => setDialog(null);
  const list = lists.find((l) => l.uid === draft.listUid);
  const dayText = (value: string) => {
    if (!value) return t("todo.detail.none");
    const { date, time } = splitDateTime(value);
    return time ? `${shortDayLabel(date, now, t)} ${time}` : shortDayLabel(date, now, t);
  };
  const rule = parseRepeatRule(draft.repeat);
  const summary = rule ? repeatSummary(rule, t, interfaceLocale()) : undefined;
  const problem = (field: keyof TaskDraft) =>
    problems[field] && (
      <small role="alert" className="todo-field-error">
        {t(problems[field]!)}
      </small>
    );

  return (
    <div className="todo-detail-fields">
      <DetailRow label={t("todo.detail.list")}>
        {list && <span className="todo-list-dot" style={{ background: listColorVar(list.color) }} aria-hidden />}
        <select aria-label={t("todo.detail.list")} value={draft.listUid} onChange={(e) => edit({ listUid: e.target.value })}>
          <option value="">{t("todo.list.none")}</option>
          {lists.map((l) => (
            <option key={l.uid} value={l.uid}>
              {l.name}
            </option>
          ))}
        </select>
      </DetailRow>
      <DetailRow label={t("todo.detail.priority")}>
        {draft.priority && <span className="todo-list-dot" style={{ background: PRIORITY_COLORS[draft.priority] }} aria-hidden />}
        <select
          aria-label={t("todo.detail.priority")}
          value={draft.priority ?? ""}
          onChange={(e) => edit({ priority: (e.target.value || null) as Priority | null })}
        >
          {PRIORITY_LEVELS.map((level) => (
            <option key={level} value={level}>
              {`${PRIORITY_NUMERALS[level]} ${priorityQuadrantLabel(level, t)}`}
            </option>
          ))}
          <option value="">{t("todo.detail.none")}</option>
        </select>
      </DetailRow>
      <DetailRow label={t("todo.detail.time")}>
        <button type="button" className="todo-detail-date" onClick={() => setDialog("scheduled")}>
          <span>{dayText(draft.scheduled)}</span>
          <small>{t("todo.detail.planned")}</small>
        </button>
        <span aria-hidden>›</span>
        <button type="button" className="todo-detail-date" onClick={() => setDialog("due")}>
          <span>{dayText(draft.due)}</span>
          <small>{t("todo.detail.due")}</small>
        </button>
      </DetailRow>
      {reminderRow}
      {problem("reminder")}
      <DetailRow label={t("todo.detail.repeat")}>
        <button type="button" className="todo-detail-date" onClick={() => setDialog("repeat")}>
          <span>{draft.repeat.trim() === "" ? t("todo.detail.none") : (summary?.value ?? draft.repeat)}</span>
          {summary?.sub && <small>{summary.sub}</small>}
        </button>
        {problem("repeat")}
      </DetailRow>
      {draft.repeat.trim() !== "" && (
        <DetailRow label={t("todo.detail.end-repeat")}>
          <button type="button" className="todo-detail-date" onClick={() => setDialog("until")}>
            <span>{draft.repeatUntil ? shortDayLabel(draft.repeatUntil, now, t) : t("todo.detail.none")}</span>
          </button>
        </DetailRow>
      )}
      <DetailRow label={t("todo.detail.images")}>
        <DetailImages images={draft.images} onChange={setImages} />
      </DetailRow>
      <TaskDatePicker
        open={dialog === "scheduled" || dialog === "due"}
        onClose={close}
        taskText={taskText}
        fields={["scheduled", "due"]}
        initialField={dialog === "due" ? "due" : "scheduled"}
        values={{ scheduled: draft.scheduled, due: draft.due }}
        now={now}
        onConfirm={(changes) =>
          edit({
            ...("scheduled" in changes && { scheduled: changes.scheduled ?? "" }),
            ...("due" in changes && { due: changes.due ?? "" }),
          })
        }
      />
      <RepeatPresetPicker
        open={dialog === "repeat"}
        taskText={taskText}
        value={draft.repeat}
        date={draft.scheduled || draft.due || undefined}
        now={now}
        onClose={close}
        onSave={(repeat) => edit({ repeat })}
      />
      <RepeatUntilPicker
        open={dialog === "until"}
        taskText={taskText}
        value={draft.repeatUntil}
        defaultDate={draft.scheduled || draft.due || undefined}
        now={now}
        onClose={close}
        onSave={(repeatUntil) => edit({ repeatUntil })}
      />
    </div>
  );
}
