// The reminder readers, the schedule handed to the system and the page's own due check, each with
// a clock of the test's own.
import { describe, expect, it } from "vitest";
import type { TodoItem } from "../todo-items";
import { parseReminderTime, reminderMs, snoozedReminder } from "./reminder-time";
import { buildReminderSchedule, findDueReminder, reminderCardKey, reminderRequests, scheduleSignature, SCHEDULE_LIMIT } from "./schedule";

const local = (y: number, mo: number, d: number, h = 0, mi = 0) => new Date(y, mo - 1, d, h, mi).getTime();
const task = (text: string, fields: Partial<TodoItem> = {}): TodoItem => ({
  text,
  checked: false,
  taskIndex: 0,
  memoName: "rarid/m1",
  memoUid: "m1",
  sourceContent: "",
  ...fields,
});
const NOW = local(2026, 3, 5, 9, 0);

describe("reminder values", () => {
  it.each([
    ["2026-03-05 09:30", local(2026, 3, 5, 9, 30), local(2026, 3, 5, 9, 30)],
    ["2026-03-05 09:30 extra", local(2026, 3, 5, 9, 30), local(2026, 3, 5, 9, 30)],
    ["2026-03-05", null, local(2026, 3, 5)],
    ["2026-03-05 9:30", null, local(2026, 3, 5, 9, 30)],
    ["2026-03-05 25:00", null, local(2026, 3, 6, 1)],
    ["2026-03-05 23:60", null, local(2026, 3, 6, 0, 0)],
    ["2026-03-05 09:30:15", null, local(2026, 3, 5, 9, 30)],
    ["2026-02-30 08:00", local(2026, 3, 2, 8), local(2026, 3, 2, 8)],
    ["2026-03-05 noon", null, null],
    ["2026-03-05 12", null, null],
    ["5.3.2026 09:30", null, null],
    ["", null, null],
  ])("%j reads strictly as %s and leniently as %s", (value, strict, lenient) => {
    expect(parseReminderTime(value)).toBe(strict);
    expect(reminderMs(value)).toBe(lenient);
  });

  it("snoozes from the reminder's own time, from now only when it does not read", () => {
    expect(snoozedReminder("2026-03-05 10:00", 10, local(2026, 3, 5, 10, 20))).toBe("2026-03-05 10:10");
    expect(snoozedReminder("2026-03-05 23:55", 10, NOW)).toBe("2026-03-06 00:05");
    expect(snoozedReminder("soon", 10, local(2026, 3, 5, 9, 1))).toBe("2026-03-05 09:11");
  });
});

describe("the schedule", () => {
  it("keeps future reminders of open tasks with text, earliest first, ties by id, each id once", () => {
    const items = [
      task("b later", { taskIndex: 1, reminder: "2026-03-05 11:00" }),
      task("done", { taskIndex: 2, checked: true, reminder: "2026-03-05 12:00" }),
      task("cancelled", { taskIndex: 3, cancelled: "2026-03-04", reminder: "2026-03-05 12:00" }),
      task("   ", { taskIndex: 4, reminder: "2026-03-05 12:00" }),
      task("past", { taskIndex: 5, reminder: "2026-03-05 08:59" }),
      task("this minute", { taskIndex: 6, reminder: "2026-03-05 09:00" }),
      task("no time", { taskIndex: 7, reminder: "2026-03-05" }),
      task("unreadable", { taskIndex: 8, reminder: "2026-03-05 9:30" }),
      task("a tie", { memoName: "rarid/a", memoUid: "a", taskIndex: 0, reminder: "2026-03-05 11:00" }),
      task("first", { transientId: "t1", reminder: "2026-03-05 10:00" }),
      task("first again", { transientId: "t1", reminder: "2026-03-05 10:00" }),
      task("other transient same time", { transientId: "t2", reminder: "2026-03-05 10:00" }),
    ];
    const entries = buildReminderSchedule(items, NOW);
    expect(entries.map((e) => [e.id, e.item.text])).toEqual([
      ["transient:t1@2026-03-05 10:00", "first"],
      ["transient:t2@2026-03-05 10:00", "other transient same time"],
      ["rarid/a:0@2026-03-05 11:00", "a tie"],
      ["rarid/m1:1@2026-03-05 11:00", "b later"],
    ]);
    expect(scheduleSignature(entries)).toBe(entries.map((e) => e.id).join("|"));
  });

  it("keeps only the 64 earliest of 70", () => {
    const at = (i: number) => snoozedReminder("2026-03-05 09:00", i + 1, NOW);
    const items = Array.from({ length: 70 }, (_, i) => task(`t${i}`, { taskIndex: 69 - i, reminder: at(69 - i) }));
    const entries = buildReminderSchedule(items, NOW);
    expect(entries).toHaveLength(SCHEDULE_LIMIT);
    expect(entries.map((e) => e.reminder)).toEqual(Array.from({ length: SCHEDULE_LIMIT }, (_, i) => at(i)));
  });

  it("hands each request its task's text as title and its list's name, else the fallback, as body", () => {
    const items = [
      task(" call Ann ", { taskIndex: 0, reminder: "2026-03-05 10:00", listUid: "work" }),
      task("unknown list", { taskIndex: 1, reminder: "2026-03-05 11:00", listUid: "gone" }),
      task("no list", { taskIndex: 2, reminder: "2026-03-05 12:00" }),
    ];
    const requests = reminderRequests(buildReminderSchedule(items, NOW), [{ uid: "work", name: "Work" }], "To-do");
    expect(requests).toEqual([
      {
        id: "rarid/m1:0@2026-03-05 10:00",
        taskKey: "rarid/m1:0",
        reminder: "2026-03-05 10:00",
        title: " call Ann ",
        body: "Work",
        atMs: local(2026, 3, 5, 10),
      },
      expect.objectContaining({ title: "unknown list", body: "To-do" }),
      expect.objectContaining({ title: "no list", body: "To-do" }),
    ]);
  });
});

describe("the due check", () => {
  const minute = 60_000;
  it.each([
    ["due this minute", "2026-03-05 09:00", NOW, true],
    ["five minutes late", "2026-03-05 08:55", NOW, true],
    ["five minutes and one ms late", "2026-03-05 08:55", NOW + 1, false],
    ["not yet due", "2026-03-05 09:01", NOW, false],
    ["a date alone, just after midnight", "2026-03-05", local(2026, 3, 5, 0, 4), true],
    ["a date alone, later that day", "2026-03-05", NOW, false],
    ["unreadable", "tomorrow", NOW, false],
  ])("%s", (_, reminder, now, due) => {
    expect(findDueReminder([task("x", { reminder })], new Set(), now) !== null).toBe(due);
  });

  it("takes the earliest open task whose card has not shown, the first of a tie", () => {
    const a = task("a", { taskIndex: 0, reminder: "2026-03-05 08:58" });
    const b = task("b", { taskIndex: 1, reminder: "2026-03-05 08:57" });
    const c = task("c", { taskIndex: 2, reminder: "2026-03-05 08:57" });
    const closed = task("closed", { taskIndex: 3, checked: true, reminder: "2026-03-05 08:56" });
    expect(findDueReminder([a, b, c, closed], new Set(), NOW)).toBe(b);
    expect(findDueReminder([a, b, c, closed], new Set([reminderCardKey(b)]), NOW)).toBe(c);
    expect(findDueReminder([a, b, c], new Set([b, c].map(reminderCardKey)), NOW + minute)).toBe(a);
    expect(reminderCardKey(task("t", { transientId: "x" }))).toBe("transient:x:");
  });
});
