// What the to-do area adds to screens it does not own, registered once when the application starts.
import { registerComposerPopup } from "../notes";
import { TodoSuggestions } from "./TodoSuggestions";

/** Gives every memo composer the "@" date and priority suggestions of task lines. */
export function registerTodoComposerSources(): void {
  registerComposerPopup(TodoSuggestions);
}
