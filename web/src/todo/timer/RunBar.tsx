// The narrow layout's bar of the running timer, kept at the bottom of the list: the timed task's text
// and state (a button that opens the focus screen), pause or resume, and finish.
import { useT } from "../../kit";
import type { RunSession } from "./run-session";
import { FinishButton, PauseResumeButton, RunState } from "./RunState";

export function RunBar({
  session,
  onPause,
  onResume,
  onFinish,
  onExpand,
}: {
  session: RunSession;
  onPause(): void;
  onResume(): void;
  onFinish(): void;
  onExpand?(): void;
}) {
  const t = useT();
  return (
    <div className="todo-run-bar" data-testid="todo-run-bar">
      <button type="button" className="todo-run-title" aria-label={t("todo.run.focus-expand")} onClick={onExpand} disabled={!onExpand}>
        <span className="todo-run-text">{session.text}</span>
        <RunState session={session} />
      </button>
      <PauseResumeButton session={session} onPause={onPause} onResume={onResume} />
      <FinishButton onFinish={onFinish} />
    </div>
  );
}
