// What the to-do area adds to screens it does not own, registered once when the application starts.
import { editorLocateTarget, registerComposerPopup, registerTaskLineToggle, registerTaskToggle } from "../notes";
import { taskTitleEnd } from "./task-text";
import { toggleTaskAt, toggleTaskLine } from "./task-write";
import { TodoSuggestions } from "./TodoSuggestions";

/**
 * Gives every memo composer the "@" date and priority suggestions of task lines, the editor the
 * place just after a task's title, where "Open note" of the to-do page puts the caret, and the
 * memo cards and the editor's live preview the tick of a task box, written as the to-do page writes it.
 */
export function registerTodoComposerSources(): void {
  registerComposerPopup(TodoSuggestions);
  editorLocateTarget.setTitleEnd(taskTitleEnd);
  registerTaskToggle(toggleTaskAt);
  registerTaskLineToggle(toggleTaskLine);
}
