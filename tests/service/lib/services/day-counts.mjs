// Rarid per local day ("YYYY-MM-DD" in the caller's time zone, UTC when it names none or an
// unknown one), as the user statistics carry them.

/** @param {string} timeZone */
function dayFormat(timeZone) {
  try {
    return new Intl.DateTimeFormat("en-CA", { timeZone: timeZone || "UTC", year: "numeric", month: "2-digit", day: "2-digit" });
  } catch {
    return new Intl.DateTimeFormat("en-CA", { timeZone: "UTC", year: "numeric", month: "2-digit", day: "2-digit" });
  }
}

/** @param {number[]} seconds @param {string} timeZone @returns {Record<string, number>} */
export function dayCounts(seconds, timeZone) {
  const format = dayFormat(timeZone);
  /** @type {Record<string, number>} */
  const counts = {};
  for (const s of seconds) {
    const key = format.format(new Date(s * 1000));
    counts[key] = (counts[key] ?? 0) + 1;
  }
  return counts;
}
