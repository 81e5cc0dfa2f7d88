// The narrow layout's focus screen: a full-screen layer over the page with the running timer's
// state, a dial around the elapsed time, the task, when it started and when it ends by itself, and
// its controls. Its back button and Escape close it; the timer keeps running.
import { useEffect, useRef } from "react";
import { useT } from "../../kit";
import { formatRunElapsed, RUN_CAP_MS, type RunSession } from "./run-session";
import { FinishButton, PauseResumeButton } from "./RunState";
import { useRunElapsed } from "./use-run-clock";

export interface FocusScreenProps {
  session: RunSession;
  /** The live task's text; the recorded one when absent. */
  text?: string;
  onClose(): void;
  onPause(): void;
  onResume(): void;
  onFinish(): void;
}

const pad2 = (n: number) => String(n).padStart(2, "0");
const clockTime = (ms: number) => {
  const at = new Date(ms);
  return `${pad2(at.getHours())}:${pad2(at.getMinutes())}`;
};

export function FocusScreen({ session, text, onClose, onPause, onResume, onFinish }: FocusScreenProps) {
  const t = useT();
  const layer = useRef<HTMLDivElement>(null);
  const running = session.resumedAt !== null;
  const elapsed = useRunElapsed(session);
  const title = text ?? session.text;
  useEffect(() => layer.current?.focus(), []);

  return (
    <div
      ref={layer}
      className="todo-focus"
      role="dialog"
      aria-modal="true"
      aria-label={title}
      data-running={running}
      tabIndex={-1}
      onKeyDown={(e) => {
        if (e.key !== "Escape") return;
        e.stopPropagation();
        onClose();
      }}
    >
      <p className="todo-focus-state">
        <span className="todo-focus-dot" aria-hidden="true" />
        {t(running ? "todo.run.running" : "todo.run.paused")}
      </p>
      <div className="todo-focus-dial">
        <svg viewBox="0 0 200 200" aria-hidden="true">
          <circle className="todo-focus-track" cx="100" cy="100" r="88" />
          <circle className="todo-focus-arc" cx="100" cy="100" r="88" pathLength="100" />
          <circle className="todo-focus-arc is-second" cx="100" cy="100" r="76" pathLength="100" />
        </svg>
        <span className="todo-focus-elapsed">{formatRunElapsed(elapsed)}</span>
      </div>
      <h2 className="todo-focus-text">{title}</h2>
      <p className="todo-focus-cap">{t("todo.run.focus-cap", { time: clockTime(session.startedAt), hours: RUN_CAP_MS / 3_600_000 })}</p>
      <div className="todo-focus-controls">
        <PauseResumeButton session={session} onPause={onPause} onResume={onResume} />
        <FinishButton onFinish={onFinish} />
      </div>
      <button type="button" className="todo-focus-back" onClick={onClose}>
        <span aria-hidden="true">⌄</span>
        {t("todo.run.focus-back")}
      </button>
    </div>
  );
}
