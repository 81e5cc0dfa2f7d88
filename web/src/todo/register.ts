// What the to-do area adds to screens it does not own, registered once when the application starts.
import { editorLocateTarget, registerComposerPopup } from "../notes";
import { taskTitleEnd } from "./task-text";
import { TodoSuggestions } from "./TodoSuggestions";

/**
 * Gives every memo composer the "@" date and priority suggestions of task lines, and the editor the
 * place just after a task's title, where "Open note" of the to-do page puts the caret.
 */
export function registerTodoComposerSources(): void {
  registerComposerPopup(TodoSuggestions);
  editorLocateTarget.setTitleEnd(taskTitleEnd);
}
