// The capture bar as the wide page holds it: the user's lists, the page's default day, and the
// quick-capture handler that stores the line as a transient task.
import { useTodoLists } from "../collection/list-writes";
import type { CaptureChoices } from "../capture";
import { quickCaptureDraft } from "./quick-capture";
import { transientTarget, type SaveNewTask } from "./save-new-task";
import { TodoCaptureBar } from "./TodoCaptureBar";

export function PageCaptureBar({ now, defaultDay, saveNewTask }: { now: Date; defaultDay: string | undefined; saveNewTask: SaveNewTask }) {
  const lists = useTodoLists().data ?? [];
  const onSubmit = async (text: string, choices: CaptureChoices) => {
    const capture = quickCaptureDraft(text, choices, now, defaultDay);
    return capture ? saveNewTask(capture.draft, transientTarget(capture.listUid)) : false;
  };
  return <TodoCaptureBar now={now} lists={lists} defaultDay={defaultDay} onSubmit={onSubmit} />;
}
