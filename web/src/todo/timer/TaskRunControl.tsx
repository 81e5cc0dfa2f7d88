// The timer's place in a task's detail: while the task is the timed one, its state line with pause or
// resume and finish (only the line in the drawer form); else, for a task not completed, a start button.
import { useT } from "../../kit";
import { taskKeyOf, type TodoItem } from "../todo-items";
import type { RunSession } from "./run-session";
import { FinishButton, PauseResumeButton, RunState } from "./RunState";

export interface TaskRunControlProps {
  item: TodoItem;
  runSession: RunSession | null;
  onStartRun(item: TodoItem): void;
  onPauseRun(): void;
  onResumeRun(): void;
  onFinishRun(): void;
  /** The drawer form: the state line without its buttons. */
  lineOnly?: boolean;
}

export function TaskRunControl({
  item,
  runSession,
  onStartRun,
  onPauseRun,
  onResumeRun,
  onFinishRun,
  lineOnly = false,
}: TaskRunControlProps) {
  const t = useT();
  if (runSession && runSession.taskKey === taskKeyOf(item))
    return (
      <div className="todo-run-control">
        <RunState session={runSession} />
        {!lineOnly && (
          <>
            <PauseResumeButton session={runSession} onPause={onPauseRun} onResume={onResumeRun} />
            <FinishButton onFinish={onFinishRun} />
          </>
        )}
      </div>
    );
  if (item.checked) return null;
  return (
    <button type="button" className="todo-run-start" onClick={() => onStartRun(item)}>
      <span aria-hidden="true">▶</span>
      {t("todo.run.start-task", { text: item.text.trim() })}
    </button>
  );
}
