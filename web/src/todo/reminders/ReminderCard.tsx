// The card of one due reminder, as a modal dialog: the task's text and time, "Complete" and
// "Remind me later". Closing it by its button, Escape or the backdrop dismisses it; focus returns
// to where it was.
import { useEffect, useRef } from "react";
import { useT } from "../../kit";
import { splitDateTime } from "../dates";
import type { TodoItem } from "../todo-items";
import "./reminders.css";

export interface ReminderCardProps {
  item: TodoItem;
  onComplete(item: TodoItem): void;
  onSnooze(item: TodoItem): void;
  onDismiss(): void;
}

/** "3/5/2026 09:30" of "2026-03-05 09:30". */
function whenParts(value: string) {
  const { date, time } = splitDateTime(value);
  const [year = "", month = "", day = ""] = date.split("-");
  return { year, month: String(Number(month)), day: String(Number(day)), time: time.split(" ")[0] };
}

export function ReminderCard({ item, onComplete, onSnooze, onDismiss }: ReminderCardProps) {
  const t = useT();
  const dialog = useRef<HTMLDialogElement>(null);
  const complete = useRef<HTMLButtonElement>(null);
  useEffect(() => {
    const box = dialog.current!;
    const before = document.activeElement as HTMLElement | null;
    if (typeof box.showModal === "function") box.showModal();
    else box.setAttribute("open", "");
    complete.current?.focus();
    return () => {
      if (box.open) box.close?.();
      before?.focus?.();
    };
  }, []);

  return (
    <dialog
      ref={dialog}
      className="todo-reminder-card"
      aria-label={t("todo.reminder.card-title")}
      onCancel={(e) => {
        e.preventDefault();
        onDismiss();
      }}
      onClick={(e) => e.target === dialog.current && onDismiss()}
    >
      <div className="todo-reminder-box">
        <img className="todo-reminder-logo" src="/logo.webp" alt="" width={56} height={56} draggable={false} />
        <button type="button" className="todo-reminder-close" aria-label={t("common.close")} onClick={onDismiss}>
          ×
        </button>
        <p className="todo-reminder-kicker">{t("todo.reminder.card-kicker")}</p>
        <h2 className="todo-reminder-text">{item.text}</h2>
        {item.reminder && <p className="todo-reminder-when">{t("todo.reminder.card-when", whenParts(item.reminder))}</p>}
        <div className="todo-reminder-actions">
          <button ref={complete} type="button" className="todo-reminder-primary" onClick={() => onComplete(item)}>
            {t("todo.reminder.complete")}
          </button>
          <button type="button" onClick={() => onSnooze(item)}>
            {t("todo.reminder.snooze")}
          </button>
        </div>
      </div>
    </dialog>
  );
}
