// Dates here are local calendar days: the zone is one with daylight-saving changes.
process.env.TZ = "America/New_York";
// (The same zone as CASE_TIME_ZONE of the cases the program's web view runs too.)

import { afterAll, describe, expect, it } from "vitest";
import {
  addDays,
  daysBetween,
  detachOccurrence,
  formatRepeatRule,
  holidayKind,
  holidayName,
  isLegalWorkday,
  lunarDate,
  lunarDayName,
  lunarLabel,
  nextLegalWorkday,
  nextOccurrence,
  ordinalSuffix,
  parseRepeatRule,
  skipOccurrence,
  toggleTaskAt,
} from ".";
import { calendarMismatches, CASE_TIME_ZONE } from "./calendar-cases.test-support";

afterAll(() => {
  delete process.env.TZ;
});

const at = (date: string, hour = 10) => {
  const [y, m, d] = date.split("-").map(Number);
  return new Date(y!, m! - 1, d!, hour);
};

/** The line ticking the first task of `content` on `today` adds, or null. */
function nextLine(content: string, today: string): string | null {
  const lines = toggleTaskAt(content, 0, true, at(today)).split("\n");
  return lines.length > content.split("\n").length ? lines[1]! : null;
}

describe("repeat rules", () => {
  it.each([
    ["every day", { frequency: "day", interval: 1, basis: "calendar" }],
    ["Every  2 Weeks on MONDAY , friday", { frequency: "week", interval: 2, basis: "calendar", days: [1, 5] }],
    ["every week on sunday, monday, sunday", { frequency: "week", interval: 1, basis: "calendar", days: [1, 0] }],
    ["every weekday when done", { frequency: "week", interval: 1, basis: "completion", days: [1, 2, 3, 4, 5] }],
    ["every month on the last skip holidays", { frequency: "month", interval: 1, basis: "calendar", monthEnd: true, skipHolidays: true }],
    ["every 3 months on the 31st", { frequency: "month", interval: 3, basis: "calendar", dayOfMonth: 31 }],
    [
      "every year on 2-29 until 2030-01-01",
      { frequency: "year", interval: 1, basis: "calendar", yearMonth: 2, yearDay: 29, until: "2030-01-01" },
    ],
    ["every lunar year on the 15th", { frequency: "year", interval: 1, basis: "calendar", lunar: true, dayOfMonth: 15 }],
    ["ebbinghaus step 3 skip weekends", { frequency: "ebbinghaus", interval: 1, basis: "completion", ebbinghaus: 3, skipWeekends: true }],
    [
      "every legal workday when done skip weekends, holidays",
      { frequency: "workday", interval: 1, basis: "completion", skipWeekends: true, skipHolidays: true },
    ],
  ])("%j parses", (text, rule) => {
    expect(parseRepeatRule(text)).toEqual(rule);
  });

  it.each([
    "every 0 days",
    "every week on funday",
    "every month on the 2th",
    "every lunar month on the 15th when done",
    "ebbinghaus step 8",
    "every day until 2026-02-30",
    "every day on Monday",
    "every year on 2-30",
    "every fortnight",
    "",
  ])("%j is no rule", (text) => {
    expect(parseRepeatRule(text)).toBeUndefined();
  });

  it.each([
    "every 2 weeks on Monday, Thursday skip holidays",
    "every month on the last day when done",
    "every year on 3-8 until 2027-12-31",
    "every lunar year on the 15th",
    "ebbinghaus step 3 skip weekends",
    "every weekday",
    "every legal workday skip weekends, holidays when done",
  ])("%j is canonical", (text) => {
    expect(formatRepeatRule(parseRepeatRule(text)!)).toBe(text);
  });

  it("writes ordinal suffixes", () => {
    expect([1, 2, 3, 4, 11, 12, 13, 21, 22, 23, 111].map(ordinalSuffix)).toEqual([
      "st",
      "nd",
      "rd",
      "th",
      "th",
      "th",
      "th",
      "st",
      "nd",
      "rd",
      "th",
    ]);
  });
});

describe("ticking a repeating task", () => {
  it.each([
    ["- [ ] pay 📅 2026-01-31 🔁 every month", "2026-01-31", "- [ ] pay 📅 2026-02-28 🔁 every month on the 31st"],
    ["- [ ] pay 📅 2026-02-28 🔁 every month on the 31st", "2026-02-28", "- [ ] pay 📅 2026-03-31 🔁 every month on the 31st"],
    [
      "- [ ] gym 📅 2026-03-02 🔁 every 2 weeks on Monday, Thursday",
      "2026-03-02",
      "- [ ] gym 📅 2026-03-05 🔁 every 2 weeks on Monday, Thursday",
    ],
    [
      "- [ ] gym 📅 2026-03-05 🔁 every 2 weeks on Monday, Thursday",
      "2026-03-05",
      "- [ ] gym 📅 2026-03-16 🔁 every 2 weeks on Monday, Thursday",
    ],
    [
      "- [ ] late 📅 2026-03-02 ⏰ 2026-03-02 08:00 🔁 every day",
      "2026-03-05",
      "- [ ] late 📅 2026-03-06 ⏰ 2026-03-06 08:00 🔁 every day",
    ],
    ["- [ ] w 📅 2026-03-06 🔁 every day skip weekends", "2026-03-06", "- [ ] w 📅 2026-03-09 🔁 every day skip weekends"],
    ["- [ ] h 📅 2026-09-30 🔁 every day skip holidays", "2026-09-30", "- [ ] h 📅 2026-10-08 🔁 every day skip holidays"],
    ["- [ ] leap 📅 2024-02-29 🔁 every year", "2024-02-29", "- [ ] leap 📅 2025-02-28 🔁 every year"],
    ["- [ ] leap 📅 2025-02-28 🔁 every year", "2025-02-28", "- [ ] leap 📅 2026-02-28 🔁 every year"],
    ["- [ ] end 📅 2026-03-05 🔁 every day until 2026-03-05", "2026-03-05", null],
    ["- [ ] e 🛫 2026-03-01 📅 2026-03-05 🔁 ebbinghaus step 1", "2026-03-05", "- [ ] e 🛫 2026-03-02 📅 2026-03-06 🔁 ebbinghaus step 2"],
    ["- [ ] e 📅 2026-03-05 🔁 ebbinghaus step 7", "2026-03-05", "- [ ] e 📅 2026-05-04"],
    ["- [ ] c 📅 2026-03-01 🔁 every week when done", "2026-03-05", "- [ ] c 📅 2026-03-08 🔁 every week when done"],
    ["- [ ] n 🔁 every week", "2026-03-05", "- [ ] n ⏳ 2026-03-12 🔁 every week"],
    ["- [ ] wd 📅 2026-03-03 🔁 every weekday when done", "2026-03-04", "- [ ] wd 📅 2026-03-10 🔁 every weekday when done"],
    ["- [ ] lw ⏳ 2026-02-13 🔁 every legal workday", "2026-02-13", "- [ ] lw ⏳ 2026-02-14 🔁 every legal workday"],
    ["- [ ] lw ⏳ 2026-09-30 🔁 every legal workday", "2026-09-30", "- [ ] lw ⏳ 2026-10-08 🔁 every legal workday"],
    ["- [ ] bad 📅 2026-03-05 🔁 every fortnight", "2026-03-05", null],
    ["> 3. [ ] q 📅 2026-03-05 🔁 every day\r", "2026-03-05", "> 3. [ ] q 📅 2026-03-06 🔁 every day\r"],
  ])("%j ticked on %s", (content, today, expected) => {
    expect(nextLine(content, today)).toBe(expected);
  });

  it("inserts the new line after the detail block and never copies it; unticking leaves it", () => {
    const content = "- [ ] t 📅 2026-03-05 🔁 every day\n  > note\n  - [ ] sub\nafter";
    const ticked = toggleTaskAt(content, 0, true, at("2026-03-05"));
    expect(ticked).toBe(
      "- [x] t 📅 2026-03-05 🔁 every day ✅ 2026-03-05\n  > note\n  - [ ] sub\n- [ ] t 📅 2026-03-06 🔁 every day\nafter",
    );
    expect(toggleTaskAt(ticked, 0, false, at("2026-03-05"))).toBe(ticked.replace("[x]", "[ ]").replace(" ✅ 2026-03-05", ""));
    expect(toggleTaskAt(ticked, 0, true, at("2026-03-06")).split("\n")).toHaveLength(5);
  });

  it("skips one occurrence in place, keeping a spaced step", () => {
    expect(skipOccurrence("- [x] e 📅 2026-03-05 ✅ 2026-03-05 🔁 ebbinghaus step 3", 0, at("2026-03-05"))).toBe(
      "- [x] e 📅 2026-03-09 🔁 ebbinghaus step 3",
    );
    expect(skipOccurrence("- [ ] m 📅 2026-01-31 🔁 every month", 0, at("2026-01-20"))).toBe(
      "- [ ] m 📅 2026-02-28 🔁 every month on the 31st",
    );
    expect(skipOccurrence("- [ ] plain 📅 2026-03-05", 0, at("2026-03-05"))).toBe("- [ ] plain 📅 2026-03-05");
  });

  it("splits an edited occurrence off its series", () => {
    const before = "- [ ] s 📅 2026-03-05 🔁 every day\n  > n\nz";
    const after = "- [ ] s edited 📅 2026-03-07 🔁 every day\n  > n\nz";
    expect(detachOccurrence(before, after, 0, at("2026-03-05"))).toBe(
      "- [ ] s edited 📅 2026-03-07\n  > n\n- [ ] s 📅 2026-03-06 🔁 every day\nz",
    );
    expect(detachOccurrence("- [ ] s", after, 0, at("2026-03-05"))).toBe(after);
  });
});

describe("next occurrence", () => {
  const rule = (text: string) => parseRepeatRule(text)!;

  it("follows month ends and the 30th of lunar months", () => {
    expect(nextOccurrence(rule("every month on the 31st"), "2026-03-31", at("2026-03-31"))).toBe("2026-04-30");
    expect(nextOccurrence(rule("every month on the 31st"), "2026-04-30", at("2026-04-30"))).toBe("2026-05-31");
    // The lunar 30ths of 2026; the lunar months between them have 29 days.
    const found: string[] = [];
    for (let day = "2026-01-01"; found.length < 4; day = found[found.length - 1]!) {
      found.push(nextOccurrence(rule("every lunar month on the 30th"), day, at(day))!);
    }
    expect(found).toEqual(["2026-01-18", "2026-03-18", "2026-05-16", "2026-08-12"]);
    expect(nextOccurrence(rule("every lunar year on the 15th"), "2026-03-03", at("2026-03-03"))).toBe("2027-02-21");
  });

  it("steps days at local noon over daylight-saving changes", () => {
    expect(addDays("2026-03-07", 1)).toBe("2026-03-08");
    expect(addDays("2026-03-08", 1)).toBe("2026-03-09");
    expect(addDays("2026-11-01", 1)).toBe("2026-11-02");
    expect(daysBetween("2026-03-01", "2026-03-15")).toBe(14);
    expect(nextOccurrence(rule("every day"), "2026-03-08", at("2026-03-08", 0))).toBe("2026-03-09");
    expect(nextOccurrence(rule("every week"), "2026-10-29", at("2026-10-29", 23))).toBe("2026-11-05");
  });
});

describe("calendar", () => {
  it.each([
    ["2026-01-04", "work", true],
    ["2026-02-14", "work", true],
    ["2026-02-15", "off", false],
    ["2026-10-07", "off", false],
    ["2026-10-10", "work", true],
    ["2027-06-09", "off", false],
    ["2026-03-07", null, false],
    ["2026-03-09", null, true],
    ["2028-10-02", null, true],
  ])("%s is %s", (date, kind, workday) => {
    expect(holidayKind(date)).toBe(kind);
    expect(isLegalWorkday(date)).toBe(workday);
  });

  it("finds workdays and names", () => {
    expect(nextLegalWorkday("2026-02-13")).toBe("2026-02-14");
    expect(nextLegalWorkday("2026-09-30")).toBe("2026-10-08");
    expect(holidayName("2026-05-01")).toBe("劳动");
    expect(holidayName("2027-10-01", true)).toBe("國慶");
    expect(holidayName("2026-05-02")).toBeNull();
  });

  it.each([
    ["2026-02-17", { month: 1, leap: false, day: 1 }, { text: "春节", festival: true, monthStart: false }],
    ["2026-02-16", { month: 12, leap: false, day: 29 }, { text: "除夕", festival: true, monthStart: false }],
    ["2025-07-25", { month: 6, leap: true, day: 1 }, { text: "闰六月", festival: false, monthStart: true }],
    ["2026-03-03", { month: 1, leap: false, day: 15 }, { text: "元宵", festival: true, monthStart: false }],
    ["2026-03-19", { month: 2, leap: false, day: 1 }, { text: "二月", festival: false, monthStart: true }],
    ["2026-03-10", { month: 1, leap: false, day: 22 }, { text: "廿二", festival: false, monthStart: false }],
  ])("lunar date of %s", (date, lunar, label) => {
    expect(lunarDate(at(date))).toEqual(lunar);
    expect(lunarLabel(at(date))).toEqual(label);
  });

  it("names lunar days and traditional months", () => {
    expect([1, 10, 11, 15, 20, 21, 29, 30].map(lunarDayName)).toEqual(["初一", "初十", "十一", "十五", "二十", "廿一", "廿九", "三十"]);
    expect(lunarLabel(at("2026-01-19"), true)?.text).toBe("臘月");
  });
});

describe("the platform's calendar and time zone", () => {
  it(`holds the cases the program's web view runs too, in ${CASE_TIME_ZONE}`, () => {
    expect(calendarMismatches()).toEqual([]);
  });
});
