// The memo filters of the to-do collection: open tasks, the last seven days' task lists and an older
// history window, each scoped to the signed-in user.
import { addDays, formatLocalDate, parseLocalDate } from "../dates";

/** "creator_id == <digits>" for a user "users/<digits>", else "" (no scope term). */
export function creatorScope(user: string | undefined): string {
  const id = /^users\/(\d+)$/.exec(user ?? "")?.[1];
  return id ? `creator_id == ${id}` : "";
}

const scoped = (scope: string, filter: string) => (scope ? `${scope} && ${filter}` : filter);
const seconds = (day: string) => Math.floor(parseLocalDate(day)!.getTime() / 1000);

export interface TaskQueryFilters {
  open: string;
  recent: string;
  /** Only when the history start lies before today. */
  history: string | null;
}

export function taskQueryFilters(user: string | undefined, now: Date, historyStart?: Date): TaskQueryFilters {
  const scope = creatorScope(user);
  const today = formatLocalDate(now);
  const midnight = seconds(today);
  const start = historyStart ? Math.floor(historyStart.getTime() / 1000) : null;
  return {
    open: scoped(scope, "has_incomplete_tasks == true"),
    recent: scoped(scope, `updated_ts >= ${seconds(addDays(today, -6))} && has_task_list == true`),
    history:
      start !== null && start < midnight
        ? scoped(scope, `updated_ts >= ${start} && updated_ts < ${midnight} && has_task_list == true`)
        : null,
  };
}
