import { bench, describe } from "vitest";
import type { TodoItem } from "../todo-items";
import { taskGroupOf } from "../view/task-groups";
import { buildReminderSchedule, reminderRequests } from "./schedule";

// 10,000 open and closed tasks over the coming weeks; every 20th carries a reminder.
const now = new Date(2026, 2, 5, 9);
const pad2 = (n: number) => String(n).padStart(2, "0");
const tasks: TodoItem[] = Array.from({ length: 10_000 }, (_, n) => {
  const day = `2026-${pad2(3 + Math.floor(n / 2800))}-${pad2((n % 28) + 1)}`;
  return {
    text: `task ${n} with a few words`,
    checked: n % 4 === 1,
    taskIndex: n % 3,
    memoName: `rarid/m${Math.floor(n / 3)}`,
    memoUid: `m${Math.floor(n / 3)}`,
    sourceContent: "",
    due: n % 2 ? day : undefined,
    scheduled: n % 3 ? day : undefined,
    reminder: n % 20 === 0 ? `${day} ${pad2(n % 24)}:${pad2(n % 60)}` : undefined,
    listUid: n % 5 ? `list-${n % 7}` : undefined,
  };
});
const lists = Array.from({ length: 7 }, (_, n) => ({ uid: `list-${n}`, name: `List ${n}` }));
const time = { time: 1000 };

describe("the reminder schedule of 10,000 tasks, 500 with reminders, beside taskGroupOf over the same tasks", () => {
  bench(
    "buildReminderSchedule + reminderRequests",
    () => void reminderRequests(buildReminderSchedule(tasks, now.getTime()), lists, "To-do"),
    time,
  );
  bench("taskGroupOf (reference)", () => void tasks.forEach((item) => taskGroupOf(item, now)), time);
});
