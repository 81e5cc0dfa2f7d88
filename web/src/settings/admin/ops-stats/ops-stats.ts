// The usage analytics of the instance (administrators), and the user ids left out of them.
import { browserTimeZone } from "../../../kit/dates";
import { API_BASE_URL, apiFetch, authHeaders } from "../../../frame/service/session";
import type { OpsStats } from "./ops-stats-types";

export const EXCLUDED_KEY = "ops-stats-excluded-user-ids";

/** Whole numbers > 0, split at commas, full-width commas and blanks; anything else is dropped. */
export function parseExcludedIds(text: string): number[] {
  return [
    ...new Set(
      text
        .split(/[,，\s]+/)
        .filter((p) => /^\d+$/.test(p))
        .map(Number),
    ),
  ].filter((n) => Number.isSafeInteger(n) && n > 0);
}

export async function fetchOpsStats(excluded: number[]): Promise<OpsStats> {
  const query = new URLSearchParams({ tz: browserTimeZone() });
  if (excluded.length > 0) query.set("exclude", excluded.join(","));
  const response = await apiFetch(`${API_BASE_URL}/api/v1/admin/ops-stats?${query}`, { headers: authHeaders() });
  const body = (await response.json().catch(() => undefined)) as (OpsStats & { message?: unknown }) | undefined;
  if (!response.ok || !body) throw new Error(typeof body?.message === "string" && body.message ? body.message : `HTTP ${response.status}`);
  return body;
}
