// The app-icon badge of open tasks due today or overdue. Only the phone shell shows one; elsewhere
// these do nothing.
import { setBadgeNative } from "../../frame/native";
import { clientPlatform } from "../../frame/platform";
import { writeStored } from "../../kit";

export const TODO_VISITED_KEY = "quilvane.badge.todo-visited";

export async function setAppBadge(count: number, prompt: boolean): Promise<void> {
  if (clientPlatform !== "ios") return;
  try {
    await setBadgeNative(Math.max(0, Math.floor(count)), prompt);
  } catch (error) {
    console.warn("[native] setAppBadge failed", error);
  }
}

/** Remembers that the to-do page was visited; a storage failure is ignored. */
export function markTodoVisited(): void {
  try {
    writeStored(TODO_VISITED_KEY, "1");
  } catch {
    // the badge prompt simply waits for a later visit
  }
}
