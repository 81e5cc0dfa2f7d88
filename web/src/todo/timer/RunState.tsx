// The timer's state line: a dot (accent while running, muted while paused), "Running" or "Paused",
// and the elapsed time read again every second while it runs.
import { useT } from "../../kit";
import "./timer.css";
import { formatRunElapsed, type RunSession } from "./run-session";
import { useRunElapsed } from "./use-run-clock";

export function RunState({ session }: { session: RunSession }) {
  const t = useT();
  const running = session.resumedAt !== null;
  return (
    <span className="todo-run-state" data-running={running}>
      <span className="todo-run-dot" aria-hidden="true" />
      <span>{t(running ? "todo.run.running" : "todo.run.paused")}</span>
      <span aria-hidden="true">·</span>
      <span className="todo-run-elapsed">{formatRunElapsed(useRunElapsed(session))}</span>
    </span>
  );
}

/** Pause while running, resume while paused. */
export function PauseResumeButton({ session, onPause, onResume }: { session: RunSession; onPause(): void; onResume(): void }) {
  const t = useT();
  const running = session.resumedAt !== null;
  return (
    <button type="button" className="todo-run-button" onClick={running ? onPause : onResume}>
      {t(running ? "todo.run.pause" : "todo.run.resume")}
    </button>
  );
}

export function FinishButton({ onFinish }: { onFinish(): void }) {
  const t = useT();
  return (
    <button type="button" className="todo-run-button is-finish" onClick={onFinish}>
      <span aria-hidden="true">✓</span>
      {t("todo.run.finish")}
    </button>
  );
}
