// Usage reporting: which module the user works in, reported at most once a day (UTC+8) per module.
import { API_BASE_URL, apiFetch, authHeaders } from "../service/session";

export const ACTIVITY_RETRY_MS = 60_000;
const UTC8_MS = 8 * 3600_000;

const SAME_NAME = new Set(["insight", "todo", "inbox", "attachments", "archived", "stats", "me", "setting", "quick-memo"]);
const RENAMED: Record<string, string> = { "": "home", "random-review": "review", rarid: "detail", m: "detail", "random-walk": "other" };

/** The module of a route: named after its first segment. */
export function moduleOfRoute(path: string): string {
  const first = path.split(/[?#]/)[0].split("/")[1] ?? "";
  if (first in RENAMED) return RENAMED[first];
  return SAME_NAME.has(first) ? first : "other";
}

/** The nearest enclosing element's `data-activity-module`, else the route's module. */
export function moduleOfEvent(target: EventTarget | null, path: string): string {
  const marked = target instanceof Element ? target.closest("[data-activity-module]") : null;
  return marked?.getAttribute("data-activity-module") || moduleOfRoute(path);
}

/** The calendar date in UTC+8 and the module. */
export function reportKey(module: string, now: number): string {
  return `${new Date(now + UTC8_MS).toISOString().slice(0, 10)}:${module}`;
}

export async function sendActivity(module: string): Promise<boolean> {
  const response = await apiFetch(`${API_BASE_URL}/api/v1/activity`, {
    method: "POST",
    headers: { "Content-Type": "application/json", ...authHeaders() },
    body: JSON.stringify({ module }),
  });
  return response.ok;
}

/** Reports each key until it succeeded once; a failed or pending key waits at least 60 s. */
export function createActivityReporter(send: (module: string) => Promise<boolean> = sendActivity, clock: () => number = Date.now) {
  const done = new Set<string>();
  const lastTry = new Map<string, number>();
  return (module: string): void => {
    const now = clock();
    const key = reportKey(module, now);
    if (done.has(key)) return;
    const previous = lastTry.get(key);
    if (previous !== undefined && now - previous < ACTIVITY_RETRY_MS) return;
    lastTry.set(key, now);
    send(module)
      .then((ok) => ok && done.add(key))
      .catch(() => {});
  };
}
