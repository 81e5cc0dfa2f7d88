// The box at the bottom of the wide page after a memo task is completed: the task struck through
// with "Uncheck", and (when the preference asks) a field for what came of it, saved as a new note.
import { useEffect, useRef } from "react";
import { useMediaQuery, useT } from "../../kit";
import type { TodoItem } from "../todo-items";
import type { MemoChange } from "./memo-changes";

export interface PendingResult {
  text: string;
  memoName: string;
  taskIndex: number;
  askInput: boolean;
  value: string;
  item: TodoItem;
  /** What the completion wrote, for "Uncheck" to take back. */
  written: MemoChange[];
}

export const PROMPT_VANISH_MS = 1200;

export function CompletionResultRow({
  pending,
  onChange,
  onSubmit,
  onDismiss,
  onUndo,
}: {
  pending: PendingResult;
  onChange(text: string): void;
  onSubmit(): void;
  onDismiss(): void;
  onUndo(): void;
}) {
  const t = useT();
  const box = useRef<HTMLDivElement>(null);
  const coarse = useMediaQuery("(pointer: coarse)");
  const blank = pending.value.trim() === "";
  const { askInput } = pending;

  useEffect(() => {
    if (askInput) return;
    const timer = setTimeout(onDismiss, PROMPT_VANISH_MS);
    return () => clearTimeout(timer);
  }, [askInput, onDismiss, pending.item]);
  useEffect(() => {
    if (!askInput || !coarse) return;
    document.documentElement.style.setProperty("--toast-lift", "56px");
    return () => void document.documentElement.style.removeProperty("--toast-lift");
  }, [askInput, coarse]);
  useEffect(() => {
    if (!askInput || !blank) return;
    const outside = (e: MouseEvent) => !box.current?.contains(e.target as Node) && onDismiss();
    document.addEventListener("mousedown", outside);
    return () => document.removeEventListener("mousedown", outside);
  }, [askInput, blank, onDismiss]);

  return (
    <div ref={box} className="todo-result-row" role="status">
      <div className="todo-result-task">
        <button
          type="button"
          role="checkbox"
          aria-checked="true"
          aria-label={t("todo.action.uncheck")}
          className="todo-check"
          data-checked
          onClick={onUndo}
        />
        <s>{pending.text}</s>
      </div>
      {askInput && (
        <div className="todo-result-input" data-floating={coarse || undefined}>
          <input
            autoFocus={!coarse}
            value={pending.value}
            placeholder={t("todo.result.placeholder")}
            aria-label={t("todo.result.placeholder")}
            onChange={(e) => onChange(e.target.value)}
            onKeyDown={(e) => {
              if (e.key === "Enter" && !e.nativeEvent.isComposing) onSubmit();
              else if (e.key === "Escape") onDismiss();
            }}
          />
          <button
            type="button"
            className="todo-icon-button"
            aria-label={t("todo.result.skip")}
            title={t("todo.result.skip")}
            onClick={onDismiss}
          >
            ×
          </button>
        </div>
      )}
    </div>
  );
}
