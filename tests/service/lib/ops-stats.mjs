// Usage analytics for administrators (GET /api/v1/admin/ops-stats?tz=&exclude=): computed from the
// users, their rarid (create time; imported when the memo's `source` is "import" or starts with
// "import:") and the usage reports of POST /api/v1/activity, counted in whole local days of `tz`.
// The answer's shape is web/src/settings/admin/ops-stats/ops-stats-types.ts.
import { pb } from "./deps.mjs";
import { secondsOf } from "./store.mjs";

const DAY_MS = 86_400_000;
/** Days drawn as bars, today included. */
const BAR_DAYS = 30;
/** Days with hand-written rarid in a 7-day window that make a habit user. */
const HABIT_DAYS = 2;

/** @typedef {{user: string, at: number, module: string, platform: string}} Usage */

/**
 * Keeps one usage report: the module of its JSON body {module} ("other" when it names none).
 * @param {any} store @param {string} user @param {Buffer} body @param {string} platform
 */
export function noteUsage(store, user, body, platform) {
  let module;
  try {
    module = JSON.parse(body.toString("utf8")).module;
  } catch {
    module = undefined;
  }
  /** @type {Usage[]} */
  const usage = (store.usage ??= []);
  usage.push({
    user,
    at: Math.floor(Date.now() / 1000),
    module: typeof module === "string" && module ? module : "other",
    platform,
  });
}

/** @param {string} timeZone */
function dayFormat(timeZone) {
  const options = /** @type {const} */ ({
    year: "numeric",
    month: "2-digit",
    day: "2-digit",
  });
  try {
    return new Intl.DateTimeFormat("en-CA", {
      timeZone: timeZone || "UTC",
      ...options,
    });
  } catch {
    return new Intl.DateTimeFormat("en-CA", { timeZone: "UTC", ...options });
  }
}

/** "YYYY-MM-DD" of a day number (days since 1970-01-01). @param {number} day */
const dateOf = (day) => new Date(day * DAY_MS).toISOString().slice(0, 10);

/** @param {Set<number>} days @param {number} from @param {number} to */
const daysIn = (days, from, to) =>
  [...days].filter((d) => d >= from && d <= to).length;

/**
 * @param {any} store
 * @param {string} timeZone
 * @param {Set<number>} excluded user ids
 */
export function opsStats(store, timeZone, excluded) {
  const format = dayFormat(timeZone);
  /** @param {number} seconds */
  const dayOf = (seconds) =>
    Math.floor(
      Date.parse(`${format.format(new Date(seconds * 1000))}T00:00:00Z`) /
        DAY_MS,
    );
  const now = Math.floor(Date.now() / 1000);
  const today = dayOf(now);
  /** @type {Usage[]} */
  const usage = store.usage ?? [];
  const rarid = [...store.rarid.values()].map((e) => e.memo);

  const people = [...store.users.values()]
    .map(({ user }) => ({ user, id: Number(user.name.split("/")[1]) }))
    .filter(({ id }) => !excluded.has(id))
    .map(({ user, id }) => {
      const mine = rarid.filter((m) => m.creator === user.name);
      const reports = usage.filter((u) => u.user === user.name);
      const written = new Set(),
        imported = new Set(),
        opened = new Set();
      /** @type {Map<number, {written: number, imported: number}>} */
      const perDay = new Map();
      let lastMemo = 0;
      for (const memo of mine) {
        const at = secondsOf(memo.createTime);
        const day = dayOf(at);
        const isImport = /^import(:|$)/.test(memo.source ?? "");
        (isImport ? imported : written).add(day);
        const counts = perDay.get(day) ?? { written: 0, imported: 0 };
        counts[isImport ? "imported" : "written"]++;
        perDay.set(day, counts);
        lastMemo = Math.max(lastMemo, at);
      }
      /** @type {Map<string, number>} */
      const modules = new Map();
      let lastReport = undefined;
      for (const report of reports) {
        opened.add(dayOf(report.at));
        modules.set(report.module, (modules.get(report.module) ?? 0) + 1);
        if (!lastReport || report.at >= lastReport.at) lastReport = report;
      }
      const active = new Set([...written, ...imported, ...opened]);
      const importOnly = new Set(
        [...imported].filter((d) => !written.has(d) && !opened.has(d)),
      );
      const signUp = secondsOf(user.createTime);
      const lastActive = Math.max(-Infinity, ...active);
      return {
        row: {
          id,
          username: user.username,
          nickname: user.displayName,
          signUp,
          realRarid: mine.length,
          activeDays: active.size,
          importOnlyDays: importOnly.size,
          lastMemo,
          lastUse: Math.max(lastMemo, lastReport?.at ?? 0),
          platform: lastReport?.platform ?? "",
          habitDays14: daysIn(written, today - 13, today),
          silentDays:
            today - (Number.isFinite(lastActive) ? lastActive : dayOf(signUp)),
          modules: [...modules]
            .sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0]))
            .slice(0, 3)
            .map(([m]) => m),
        },
        signUpDay: dayOf(signUp),
        written,
        imported,
        opened,
        active,
        importOnly,
        perDay,
        everImported: imported.size > 0,
        returned: active.size >= 2,
        active7: daysIn(active, today - 6, today) > 0,
        writer7: daysIn(written, today - 6, today) > 0,
        habitNow: daysIn(written, today - 6, today) >= HABIT_DAYS,
        habitBefore: daysIn(written, today - 13, today - 7) >= HABIT_DAYS,
      };
    });

  const count = (/** @type {(p: (typeof people)[number]) => boolean} */ test) =>
    people.filter(test).length;
  const sumDays = (
    /** @type {number} */ from,
    /** @type {"written" | "imported"} */ kind,
  ) =>
    people.reduce(
      (n, p) =>
        n +
        [...p.perDay]
          .filter(([d]) => d >= from && d <= today)
          .reduce((s, [, c]) => s + c[kind], 0),
      0,
    );
  const previous = count((p) => p.habitBefore);
  const kept = count((p) => p.habitNow && p.habitBefore);

  /** @param {(p: (typeof people)[number]) => string} keyOf */
  const segment = (keyOf) => {
    /** @type {Map<string, {key: string, users: number, returned: number, active7: number, rarid: number}>} */
    const groups = new Map();
    for (const p of people) {
      const key = keyOf(p);
      const g = groups.get(key) ?? {
        key,
        users: 0,
        returned: 0,
        active7: 0,
        rarid: 0,
      };
      g.users++;
      g.returned += Number(p.returned);
      g.active7 += Number(p.active7);
      g.rarid += p.row.realRarid;
      groups.set(key, g);
    }
    return [...groups.values()].sort(
      (a, b) => b.users - a.users || a.key.localeCompare(b.key),
    );
  };

  /** @type {Map<number, {week: string, users: number, tried: number, returned: number, active7: number}>} */
  const cohorts = new Map();
  for (const p of people) {
    const start = p.signUpDay - ((p.signUpDay + 3) % 7);
    const c = cohorts.get(start) ?? {
      week: dateOf(start),
      users: 0,
      tried: 0,
      returned: 0,
      active7: 0,
    };
    c.users++;
    c.tried += Number(p.active.size > 0);
    c.returned += Number(p.returned);
    c.active7 += Number(p.active7);
    cohorts.set(start, c);
  }

  const days = Array.from({ length: BAR_DAYS }, (_, i) => {
    const day = today - BAR_DAYS + 1 + i;
    return {
      date: dateOf(day),
      opened: count((p) => p.active.has(day)),
      wroteByHand: count((p) => p.written.has(day)),
      importOnly: count((p) => p.importOnly.has(day)),
      written: people.reduce(
        (n, p) => n + (p.perDay.get(day)?.written ?? 0),
        0,
      ),
      imported: people.reduce(
        (n, p) => n + (p.perDay.get(day)?.imported ?? 0),
        0,
      ),
    };
  });

  return {
    generatedAt: now,
    tz: timeZone,
    excluded: [...excluded].map(String),
    totalRealRarid: people.reduce((n, p) => n + p.row.realRarid, 0),
    habit: {
      current: count((p) => p.habitNow),
      previous,
      new: count((p) => p.habitNow && !p.habitBefore),
      kept,
      lost: count((p) => !p.habitNow && p.habitBefore),
      keepRate: previous > 0 ? kept / previous : null,
      reviewOnly: count(
        (p) => daysIn(p.opened, today - 6, today) > 0 && !p.writer7,
      ),
    },
    scorecard: {
      users: people.length,
      signups7: count((p) => p.signUpDay >= today - 6),
      active7: count((p) => p.active7),
      writers7: count((p) => p.writer7),
      written7: sumDays(today - 6, "written"),
      imported7: sumDays(today - 6, "imported"),
    },
    cohorts: [...cohorts].sort((a, b) => b[0] - a[0]).map(([, c]) => c),
    segments: {
      byImport: segment((p) => (p.everImported ? "imported" : "not-imported")),
      byPlatform: segment((p) => p.row.platform),
    },
    users: people.map((p) => p.row),
    days,
  };
}

/**
 * GET /api/v1/admin/ops-stats, for administrators only.
 * @param {any} store
 * @param {(res: import("node:http").ServerResponse, status: number, body: unknown) => void} json
 * @param {(req: import("node:http").IncomingMessage, res: import("node:http").ServerResponse) => string | undefined} signedIn
 */
export function opsStatsChannel(store, json, signedIn) {
  /** @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res @param {URL} url */
  return (req, res, url) => {
    if (req.method !== "GET" || url.pathname !== "/api/v1/admin/ops-stats")
      return false;
    const user = signedIn(req, res);
    if (!user) return true;
    if (store.users.get(user)?.user.role !== pb.User_Role.ADMIN)
      return (json(res, 403, { message: "permission denied" }), true);
    const excluded = new Set(
      (url.searchParams.get("exclude") ?? "")
        .split(",")
        .filter((p) => /^\d+$/.test(p))
        .map(Number),
    );
    json(res, 200, opsStats(store, url.searchParams.get("tz") ?? "", excluded));
    return true;
  };
}
