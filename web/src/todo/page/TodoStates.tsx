// What the list shows instead of tasks: placeholder rows while the first fetch runs, the load failure
// with a retry, the notice of a cut-off collection and the empty texts.
import { useT } from "../../kit";
import type { TodoTier } from "../view/todo-view";

const PLACEHOLDER_WIDTHS: Readonly<Record<TodoTier, readonly number[]>> = { wide: [70, 61, 52, 43, 34], narrow: [72, 60, 48, 36] };

export function TodoLoadingRows({ tier }: { tier: TodoTier }) {
  return (
    <div className="todo-loading" aria-busy="true">
      {PLACEHOLDER_WIDTHS[tier].map((width) => (
        <div key={width} className="todo-loading-row">
          <span className="todo-loading-ring" />
          <span className="todo-loading-bar" style={{ width: `${width}%` }} />
        </div>
      ))}
    </div>
  );
}

export function TodoLoadError({ onRetry }: { onRetry(): void }) {
  const t = useT();
  return (
    <div className="todo-state" role="alert">
      <p>{t("todo.load-failed")}</p>
      <button type="button" className="todo-state-action" onClick={onRetry}>
        {t("todo.retry")}
      </button>
    </div>
  );
}

export const TodoTruncated = () => <p className="todo-truncated">{useT()("todo.truncated")}</p>;

export function TodoEmpty({ text, action }: { text: string; action?: { label: string; run(): void } }) {
  return (
    <div className="todo-state">
      <p>{text}</p>
      {action && (
        <button type="button" className="todo-state-link" onClick={action.run}>
          {action.label}
        </button>
      )}
    </div>
  );
}
