// The answer of GET /api/v1/admin/ops-stats: usage analytics of the instance, counted in whole
// days of the time zone sent as `tz`, leaving out the users named in `exclude`. Times are whole
// seconds since 1970 UTC, 0 for never; dates are "YYYY-MM-DD".

/** Users who wrote by hand on at least two days of a 7-day window, this week against the one before. */
export interface HabitFigures {
  /** habit users of the last 7 days */
  current: number;
  /** habit users of the 7 days before */
  previous: number;
  new: number;
  kept: number;
  lost: number;
  /** kept / previous; null while nobody had the habit the week before */
  keepRate: number | null;
  /** active in the last 7 days without writing anything by hand */
  reviewOnly: number;
}

export interface Scorecard {
  users: number;
  signups7: number;
  active7: number;
  writers7: number;
  written7: number;
  imported7: number;
}

/** The users who signed up in one week (Monday first). */
export interface Cohort {
  week: string;
  users: number;
  tried: number;
  returned: number;
  active7: number;
}

/** A group of users: by import ("imported", "not-imported") or by platform of their last use ("" unknown). */
export interface Segment {
  key: string;
  users: number;
  returned: number;
  active7: number;
  rarid: number;
}

export interface OpsUser {
  id: number;
  username: string;
  nickname: string;
  signUp: number;
  realRarid: number;
  /** days with any use: opened, wrote by hand or imported */
  activeDays: number;
  /** active days with imported rarid and nothing else */
  importOnlyDays: number;
  lastMemo: number;
  lastUse: number;
  /** platform of the last use, "" when unknown */
  platform: string;
  /** days with hand-written rarid among the last 14 */
  habitDays14: number;
  /** whole days since the last active day (since sign-up when never active) */
  silentDays: number;
  /** most used modules first */
  modules: string[];
}

export interface OpsDay {
  date: string;
  /** users active that day; those who wrote by hand and those who only imported are among them */
  opened: number;
  wroteByHand: number;
  importOnly: number;
  written: number;
  imported: number;
}

export interface OpsStats {
  generatedAt: number;
  tz: string;
  excluded: string[];
  totalRealRarid: number;
  habit: HabitFigures;
  scorecard: Scorecard;
  /** newest week first */
  cohorts: Cohort[];
  segments: { byImport: Segment[]; byPlatform: Segment[] };
  users: OpsUser[];
  /** oldest day first, today last */
  days: OpsDay[];
}
