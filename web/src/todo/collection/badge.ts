// Whether the to-do page was visited, which the prompt for the app-icon badge of open tasks (shown by
// the phone shell only) waits for.
import { writeStored } from "../../kit";

export const TODO_VISITED_KEY = "quilvane.badge.todo-visited";

/** Remembers that the to-do page was visited; a storage failure is ignored. */
export function markTodoVisited(): void {
  try {
    writeStored(TODO_VISITED_KEY, "1");
  } catch {
    // the badge prompt simply waits for a later visit
  }
}
