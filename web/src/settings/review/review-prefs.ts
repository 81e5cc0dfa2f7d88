// The daily-review preferences as the review reads them, and the filter of a review request.
import { normalizeReminderTime } from "../preference/values";

export type ReviewScope = "all" | "include" | "exclude" | "untagged";
export const REVIEW_SCOPES: readonly ReviewScope[] = ["all", "include", "exclude", "untagged"];
export const REVIEW_RANGES = [0, 30, 90, 365] as const;
export const DEFAULT_DAILY_GOAL = 5;
export const MAX_DAILY_GOAL = 50;
const MAX_TAGS = 50;
const MAX_TAG_LENGTH = 64;

export interface ReviewPrefs {
  scope: ReviewScope;
  tags: string[];
  rangeDays: number;
  dailyGoal: number;
  reminderEnabled: boolean;
  reminderTime: string;
}

/** Trimmed and lower-cased; "" and anything unknown are "all". */
export function normalizeScope(value: string | undefined): ReviewScope {
  const scope = (value ?? "").trim().toLowerCase();
  return REVIEW_SCOPES.includes(scope as ReviewScope) ? (scope as ReviewScope) : "all";
}

/** Trimmed, without a leading "#", no empty or over-long names, no case-insensitive repeats (first kept), at most 50. */
export function normalizeTags(tags: readonly string[] | undefined): string[] {
  const seen = new Set<string>();
  const out: string[] = [];
  for (const raw of tags ?? []) {
    const tag = raw.trim().replace(/^#/, "").trim();
    if (!tag || tag.length > MAX_TAG_LENGTH || seen.has(tag.toLowerCase())) continue;
    seen.add(tag.toLowerCase());
    out.push(tag);
    if (out.length === MAX_TAGS) break;
  }
  return out;
}

export const normalizeRangeDays = (value: number | undefined): number => (REVIEW_RANGES.includes(value as 0) ? (value as number) : 0);

/** The whole part, within 1 to 50; missing, 0 or not a number is 5. */
export function normalizeDailyGoal(value: number | undefined): number {
  const whole = Math.trunc(Number(value));
  if (!Number.isFinite(whole) || whole === 0) return DEFAULT_DAILY_GOAL;
  return Math.min(MAX_DAILY_GOAL, Math.max(1, whole));
}

export function reviewPrefs(
  setting:
    | {
        reviewScope?: string;
        reviewTags?: readonly string[];
        reviewRangeDays?: number;
        reviewDailyGoal?: number;
        reviewReminderEnabled?: boolean;
        reviewReminderTime?: string;
      }
    | undefined,
): ReviewPrefs {
  return {
    scope: normalizeScope(setting?.reviewScope),
    tags: normalizeTags(setting?.reviewTags),
    rangeDays: normalizeRangeDays(setting?.reviewRangeDays),
    dailyGoal: normalizeDailyGoal(setting?.reviewDailyGoal),
    reminderEnabled: setting?.reviewReminderEnabled ?? false,
    reminderTime: normalizeReminderTime(setting?.reviewReminderTime, "09:00"),
  };
}

/** The filter of a review request: tags only when including or excluding some, a start only for a limited range. */
export function reviewFilter(prefs: ReviewPrefs, nowSeconds: number): { scope: ReviewScope; tags?: string[]; startTs?: number } {
  const withTags = (prefs.scope === "include" || prefs.scope === "exclude") && prefs.tags.length > 0;
  return {
    scope: prefs.scope,
    ...(withTags ? { tags: prefs.tags } : {}),
    ...(prefs.rangeDays > 0 ? { startTs: nowSeconds - prefs.rangeDays * 86_400 } : {}),
  };
}

/** The stored form of a scope: "all" is the empty text. */
export const storedScope = (scope: ReviewScope): string => (scope === "all" ? "" : scope);

export const sameTags = (a: readonly string[], b: readonly string[]) =>
  a.length === b.length && a.every((tag, i) => tag.toLowerCase() === b[i]!.toLowerCase());

/** The keys older builds kept the goal, the disposition and the reminder under. */
export const LEGACY_REVIEW_KEYS = {
  dailyGoal: "random-review-daily-goal",
  disposition: "random-review-card-disposition",
  notification: "random-review-notification",
} as const;
