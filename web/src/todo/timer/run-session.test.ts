// The focus timer's record against a clock of the test's own.
import { describe, expect, it } from "vitest";
import type { TodoItem } from "../todo-items";
import {
  RUN_CAP_MS,
  formatRunElapsed,
  readRunSession,
  reconcileRunSession,
  reduceRunSession,
  runElapsedMs,
  type RunSession,
} from "./run-session";

const HOUR = 3_600_000;
const at = (hours: number, minutes = 0) => new Date(2026, 5, 10, hours, minutes).getTime();

const memoTask = (text: string, taskIndex: number, fields: Partial<TodoItem> = {}): TodoItem => ({
  text,
  checked: false,
  taskIndex,
  memoName: "rarid/m1",
  memoUid: "m1",
  sourceContent: "",
  ...fields,
});
const transient = (text: string, id: string, fields: Partial<TodoItem> = {}) =>
  memoTask(text, -1, { memoName: "", memoUid: "", transientId: id, ...fields });

const started = (item: TodoItem, when = at(9)) => reduceRunSession(null, { type: "start", item, listName: "Work" }, when)!;

describe("timer actions", () => {
  it("started 09:00, paused 10:00 to 16:00, resumed: ends at 17:00 with about 2 hours elapsed", () => {
    let s = started(memoTask("  write the report ", 2));
    expect(s).toEqual({
      v: 1,
      taskKey: "rarid/m1:2",
      memoName: "rarid/m1",
      taskIndex: 2,
      listName: "Work",
      text: "write the report",
      startedAt: at(9),
      accumulatedMs: 0,
      resumedAt: at(9),
      updatedAt: at(9),
    });
    s = reduceRunSession(s, { type: "pause" }, at(10))!;
    expect(s).toMatchObject({ accumulatedMs: HOUR, resumedAt: null, updatedAt: at(10) });
    expect(reduceRunSession(s, { type: "pause" }, at(11))).toBe(s);
    expect(runElapsedMs(s, at(15))).toBe(HOUR);
    s = reduceRunSession(s, { type: "resume" }, at(16))!;
    expect(reduceRunSession(s, { type: "resume" }, at(16, 30))).toBe(s);
    expect(runElapsedMs(s, at(16, 59))).toBe(HOUR + 59 * 60_000);
    expect(reconcileRunSession(s, [memoTask("write the report", 2)], at(16, 59))).toBe(s);
    expect(reconcileRunSession(s, [memoTask("write the report", 2)], at(17))).toBeNull();
    expect(reduceRunSession(s, { type: "pause" }, at(9) + RUN_CAP_MS)).toBeNull();
    expect(reduceRunSession(s, { type: "end" }, at(16, 30))).toBeNull();
  });

  it("replaces the record on a start over another task, losing the first one's time", () => {
    const a = reduceRunSession(started(memoTask("a", 0)), { type: "pause" }, at(10))!;
    const b = reduceRunSession(a, { type: "start", item: transient("b", "t1") }, at(11))!;
    expect(b).toEqual({
      v: 1,
      taskKey: "transient:t1",
      transientId: "t1",
      text: "b",
      startedAt: at(11),
      accumulatedMs: 0,
      resumedAt: at(11),
      updatedAt: at(11),
    });
  });

  it("does nothing without a record", () => {
    for (const type of ["pause", "resume", "end"] as const) expect(reduceRunSession(null, { type }, at(9))).toBeNull();
  });

  it.each([
    [0, "00:00"],
    [-5000, "00:00"],
    [4 * 60_000 + 7_999, "04:07"],
    [HOUR - 1000, "59:59"],
    [HOUR, "1:00:00"],
    [HOUR + 5 * 60_000 + 9_000, "1:05:09"],
    [12 * HOUR, "12:00:00"],
  ])("shows %i ms as %s", (ms, text) => {
    expect(formatRunElapsed(ms)).toBe(text);
  });

  it("never counts a clock set back", () => {
    const s = started(memoTask("a", 0));
    expect(runElapsedMs(s, at(8))).toBe(0);
  });
});

describe("reconciliation", () => {
  const timed = started(memoTask("timed", 1));

  it.each([
    { name: "keeps the same task", items: [memoTask("first", 0), memoTask("timed", 1)], end: false, key: "rarid/m1:1" },
    { name: "ends when the task is completed", items: [memoTask("timed", 1, { checked: true, done: "2026-06-10" })], end: true },
    { name: "ends when the task is cancelled", items: [memoTask("timed", 1, { cancelled: "2026-06-10" })], end: true },
    { name: "ends when a new task above takes its key", items: [memoTask("new", 1), memoTask("timed", 2)], end: true },
    { name: "ends when the task is deleted", items: [memoTask("first", 0)], end: true },
    { name: "moves to the task's new index when its old key is gone", items: [memoTask("timed", 0)], end: false, key: "rarid/m1:0" },
    {
      name: "ends when two open tasks have its text",
      items: [memoTask("timed", 0), memoTask("timed", 5, { memoName: "rarid/m2" })],
      end: true,
    },
    {
      name: "moves past a closed twin",
      items: [memoTask("timed", 0), memoTask("timed", 5, { memoName: "rarid/m2", checked: true })],
      end: false,
      key: "rarid/m1:0",
    },
  ])("$name", ({ items, end, key }) => {
    const next = reconcileRunSession(timed, items, at(10));
    if (end) expect(next).toBeNull();
    else expect(next).toMatchObject({ taskKey: key, startedAt: at(9), accumulatedMs: 0, resumedAt: at(9), listName: "Work" });
  });

  it("keeps a transient task's timer through a text edit, and ends it on completion", () => {
    const s = started(transient("call Ann", "t1"));
    expect(reconcileRunSession(s, [transient("call Ann at 5", "t1")], at(10))).toMatchObject({
      text: "call Ann at 5",
      taskKey: "transient:t1",
      updatedAt: at(10),
    });
    expect(reconcileRunSession(s, [transient("call Ann", "t1", { checked: true })], at(10))).toBeNull();
  });
});

describe("readRunSession", () => {
  const good: RunSession = {
    v: 1,
    taskKey: "rarid/m1:1",
    memoName: "rarid/m1",
    taskIndex: 1,
    text: "timed",
    startedAt: 1,
    accumulatedMs: 0,
    resumedAt: null,
    updatedAt: 2,
  };
  const stored = (change: Record<string, unknown>) => JSON.stringify({ ...good, ...change });

  it("reads a record with only its own fields", () => {
    expect(readRunSession(stored({ extra: "x" }))).toEqual(good);
    expect(
      readRunSession(stored({ resumedAt: 5, listName: "Work", memoName: undefined, taskIndex: undefined, transientId: "t" })),
    ).toMatchObject({ resumedAt: 5, listName: "Work", transientId: "t" });
  });

  it.each([
    ["nothing", null],
    ["an empty text", ""],
    ["not JSON", "{v:1"],
    ["an array", JSON.stringify([good])],
    ["a number", "1"],
    ["JSON null", "null"],
    ["v 2", stored({ v: 2 })],
    ["v as text", stored({ v: "1" })],
    ["an empty taskKey", stored({ taskKey: "" })],
    ["no text", stored({ text: undefined })],
    ["a negative accumulatedMs", stored({ accumulatedMs: -1 })],
    ["a text startedAt", stored({ startedAt: "1" })],
    ["no updatedAt", stored({ updatedAt: undefined })],
    ["a text resumedAt", stored({ resumedAt: "5" })],
    ["no resumedAt", stored({ resumedAt: undefined })],
    ["a number memoName", stored({ memoName: 3 })],
    ["a text taskIndex", stored({ taskIndex: "1" })],
    ["a number listName", stored({ listName: 1 })],
  ])("rejects %s", (_, text) => {
    expect(readRunSession(text)).toBeNull();
  });
});
