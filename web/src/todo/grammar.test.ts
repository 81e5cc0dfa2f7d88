import { describe, expect, it } from "vitest";
import {
  addDays,
  appendTask,
  cancelTask,
  daysBetween,
  deleteTask,
  formatTaskMeta,
  hasCompletedTasks,
  memoTitle,
  parseLocalDate,
  parseStrictDate,
  parseTaskMeta,
  parseTasks,
  plainTaskText,
  readTaskDetail,
  removeCompletedTasks,
  renameTask,
  setTaskDue,
  setTaskField,
  setTaskPriority,
  setTaskReminder,
  setTaskRepeat,
  stripTaskMarkers,
  taskDetailLines,
  taskKeyOf,
  taskLineAt,
  taskMetaRanges,
  taskStats,
  taskTitleEnd,
  tasksOfMemo,
  taskWithBackLink,
  toggleTaskAt,
  updateTaskLine,
  writeTaskDetail,
  isStaleTask,
  isForToday,
  isOverdue,
  isNotStarted,
} from ".";

const now = new Date(2026, 2, 3, 10, 0);
const same = (meta: ReturnType<typeof parseTaskMeta>) => ({ meta, checked: false });

describe("which lines are tasks", () => {
  it.each([
    ["- [ ] a", [0]],
    ["* [x] a\n+ [X] b\n3. [ ] c\n12) [ ] d", [0, 1, 2, 3]],
    ["- [ ]", []],
    ["- [ ]   ", []],
    ["- [ ]\n  goes on", [0]],
    ["- [\t] tab box", [0]],
    ["> - [ ] quoted", [0]],
    ["```\n- [ ] code\n```\n\n    - [ ] indented code", []],
    ["- [y] no", []],
    ["text\n- [ ] 📅 2026-03-01", [1]],
  ])("%j", (content, lines) => {
    expect(parseTasks(content).map((t) => t.lineNumber)).toEqual(lines);
  });

  it("numbers nested tasks depth first and marks those inside a task", () => {
    const content = "- [ ] a\n  - [x] b\n- [ ] c\n\n- plain\n  - [ ] d";
    expect(parseTasks(content)).toEqual([
      { lineNumber: 0, taskIndex: 0, checked: false, content: "a", indentation: 0, parentTask: false },
      { lineNumber: 1, taskIndex: 1, checked: true, content: "b", indentation: 2, parentTask: true },
      { lineNumber: 2, taskIndex: 2, checked: false, content: "c", indentation: 0, parentTask: false },
      { lineNumber: 5, taskIndex: 3, checked: false, content: "d", indentation: 2, parentTask: false },
    ]);
    const items = tasksOfMemo({ name: "rarid/AbC123", content });
    expect(items.map((i) => [i.text, i.taskIndex, taskKeyOf(i)])).toEqual([
      ["a", 0, "rarid/AbC123:0"],
      ["c", 2, "rarid/AbC123:2"],
      ["d", 3, "rarid/AbC123:3"],
    ]);
    expect(taskStats(content)).toEqual({ total: 4, completed: 1, incomplete: 3 });
    expect(hasCompletedTasks(content)).toBe(true);
  });
});

describe("reading a line", () => {
  it.each([
    [" plain title", { body: " plain title" }],
    [" a 📅 2026-03-01 b", { body: " a b", due: "2026-03-01" }],
    [" a 📅2026-03-01 09:30 ⏰ 2026-03-01 09:00", { body: " a", due: "2026-03-01 09:30", reminder: "2026-03-01 09:00" }],
    [" two 📅 2026-03-01 📅 2026-04-01", { body: " two", due: "2026-03-01" }],
    [" no zeros 📅 2026-3-1", { body: " no zeros 📅 2026-3-1" }],
    [" bad hour 📅 2026-03-01 9:00", { body: " bad hour 9:00", due: "2026-03-01" }],
    [" alarm ⏰ 2026-03-01", { body: " alarm ⏰ 2026-03-01" }],
    [" r 🔁 every week ⏫ 🛫 2026-03-01", { body: " r ⏫", repeat: "every week", start: "2026-03-01" }],
    [" r 🔁 no rule at all", { body: " r", repeat: "no rule at all" }],
    [" both ✅ 2026-03-01 ❌ 2026-03-02", { body: " both", done: "2026-03-01", cancelled: "2026-03-02" }],
    [" odd 📅 2026-02-30", { body: " odd", due: "2026-02-30" }],
  ])("%j", (rest, meta) => {
    expect(parseTaskMeta(rest)).toEqual(meta);
  });

  it("writes the canonical order and keeps a canonical line as it is", () => {
    const line = "- [x] Call the bank ⏫ 🛫 2026-03-01 ⏳ 2026-03-02 📅 2026-03-03 09:00 ⏰ 2026-03-03 08:30 🔁 every week ✅ 2026-03-03";
    const shuffled =
      "- [x] Call the bank ✅ 2026-03-03 🔁 every week ⏰ 2026-03-03 08:30 📅 2026-03-03 09:00 ⏫ ⏳ 2026-03-02 🛫 2026-03-01";
    const rewrite = (content: string) => updateTaskLine(content, 0, (meta) => ({ meta, checked: true }));
    expect(rewrite(shuffled)).toBe(line);
    expect(rewrite(line)).toBe(line);
    expect(formatTaskMeta({ body: " x", done: "2026-03-01", cancelled: "2026-03-02" })).toBe(" x ❌ 2026-03-02");
  });

  it("finds marker runs and strips them", () => {
    const text = "title ⏫ 📅 2026-03-01 🔁 every day ✅ 2026-03-02";
    expect(taskMetaRanges(text).map((r) => text.slice(r.start, r.end))).toEqual(["⏫", "📅 2026-03-01", "🔁 every day", "✅ 2026-03-02"]);
    expect(stripTaskMarkers(text)).toBe("title");
  });

  it("reads records with the first value of each marker and the text without Markdown", () => {
    const content = "- [ ] **Pay** [rent](https://x.test) to [[memo:abc|Ann]] 🔽 ⏫ 📅 2026-03-01 📅 2026-04-01 🔁  every month ";
    const [item] = tasksOfMemo({ name: "rarid/u1", content, createdSec: 5 });
    expect(item).toMatchObject({
      text: "Pay rent to Ann",
      due: "2026-03-01",
      priority: "low",
      repeat: { raw: "every month" },
      memoUid: "u1",
      memoCreatedSec: 5,
    });
    expect(tasksOfMemo({ name: "rarid/u1", content: "- [ ] 📅 2026-03-01" })[0]).toMatchObject({ text: "", due: "2026-03-01" });
  });
});

describe("rewrites", () => {
  const cases: [string, string, (content: string) => string, string][] = [
    ["moves markers behind the title", "- [ ] a 📅 2026-03-01 b", (c) => setTaskPriority(c, 0, null), "- [ ] a b 📅 2026-03-01"],
    ["drops a second marker", "- [ ] a 📅 2026-03-01 📅 2026-04-01", (c) => updateTaskLine(c, 0, same), "- [ ] a 📅 2026-03-01"],
    [
      "keeps only the cancelled stamp",
      "- [x] a ✅ 2026-03-01 ❌ 2026-03-02",
      (c) => setTaskDue(c, 0, "2026-03-05"),
      "- [x] a 📅 2026-03-05 ❌ 2026-03-02",
    ],
    ["ticks an X box as x and stamps today again", "- [X] a ✅ 2026-01-01", (c) => toggleTaskAt(c, 0, true, now), "- [x] a ✅ 2026-03-03"],
    ["unticking removes both stamps", "- [x] a ✅ 2026-01-01 ❌ 2026-01-02", (c) => toggleTaskAt(c, 0, false, now), "- [ ] a"],
    ["cancel ticks and stamps", "- [ ] a ✅ 2026-01-01 🔁 every day", (c) => cancelTask(c, 0, now), "- [x] a 🔁 every day ❌ 2026-03-03"],
    ["a field write opens a box ticked without stamp", "- [x] a", (c) => setTaskDue(c, 0, "2026-03-05"), "- [ ] a 📅 2026-03-05"],
    [
      "a null value removes the marker",
      "- [ ] a ⏳ 2026-03-01 ⏰ 2026-03-01 09:00",
      (c) => setTaskReminder(setTaskField(c, 0, "scheduled", null), 0, " "),
      "- [ ] a",
    ],
    ["a repeat is trimmed", "- [ ] a", (c) => setTaskRepeat(c, 0, "  every day "), "- [ ] a 🔁 every day"],
    ["priority goes behind the title", "- [ ] ⏫ a 🔼 📅 2026-03-01", (c) => setTaskPriority(c, 0, "lowest"), "- [ ] a ⏬ 📅 2026-03-01"],
    [
      "rename keeps the first level in order",
      "- [ ]  old 🔽 ⏫ 📅 2026-03-01",
      (c) => renameTask(c, 0, "  new \t name "),
      "- [ ]  new name ⏫ 📅 2026-03-01",
    ],
    ["rename to nothing changes nothing", "- [ ] old", (c) => renameTask(c, 0, "  "), "- [ ] old"],
    [
      "keeps the quote prefix and the \\r",
      "> 1. [ ] a 📅 2026-03-01\r\nnext\r\n",
      (c) => setTaskDue(c, 0, "2026-03-02"),
      "> 1. [ ] a 📅 2026-03-02\r\nnext\r\n",
    ],
    [
      "a tab box counts but is never rewritten",
      "- [\t] tab\n- [ ] b",
      (c) => setTaskDue(setTaskDue(c, 0, "2026-03-01"), 1, "2026-03-02"),
      "- [\t] tab\n- [ ] b 📅 2026-03-02",
    ],
    ["a quote inside a quote is never rewritten", "> > - [ ] deep", (c) => setTaskDue(c, 0, "2026-03-01"), "> > - [ ] deep"],
    ["an index out of range changes nothing", "- [ ] a", (c) => toggleTaskAt(setTaskDue(c, 3, "2026-03-01"), -1, true), "- [ ] a"],
    ["delete takes the following empty line", "- [ ] a\n\nb", (c) => deleteTask(c, 0), "b"],
    ["delete of the last line removes only the task", "b\n- [ ] a", (c) => deleteTask(c, 0), "b"],
    ["delete takes the detail block", "- [ ] a\n  > note\n  - [ ] sub\n- [ ] c", (c) => deleteTask(c, 0), "- [ ] c"],
    ["append after prose", "Shopping", (c) => appendTask(c, " milk "), "Shopping\n\n- [ ] milk"],
    ["append after a task", "- [ ] eggs\n\n", (c) => appendTask(c, "milk"), "- [ ] eggs\n- [ ] milk"],
    ["append to nothing", "", (c) => appendTask(c, "milk"), "- [ ] milk"],
    [
      "remove completed takes nested and cancelled tasks",
      "- [x] a\n  - [ ] inside\n\n- [ ] b\n  - [x] c\n- [x] d ❌ 2026-03-01\ntail",
      removeCompletedTasks,
      "- [ ] b\ntail",
    ],
  ];
  it.each(cases)("%s", (_, content, rewrite, expected) => {
    expect(rewrite(content)).toBe(expected);
  });

  it("returns the very text when nothing is completed", () => {
    const content = "- [ ] a\n- [ ] b";
    expect(removeCompletedTasks(content)).toBe(content);
  });
});

describe("detail block", () => {
  const content = "- [ ] task\r\n  - [x] bought\r\n  > first\r\n  >\r\n  > <!--img:attachments/p1 width=40-->\r\n  - [ ] later\r\nafter";

  it("reads sub-tasks, note lines and images", () => {
    const detail = readTaskDetail(content, 0);
    expect(detail).toEqual({
      subtasks: [
        { text: "bought", done: true },
        { text: "later", done: false },
      ],
      images: ["attachments/p1"],
      note: "first",
    });
    expect(taskDetailLines(detail)).toEqual(["first", "<!--img:attachments/p1-->", "☑ bought", "☐ later"]);
    expect(readTaskDetail(content, 5)).toEqual({ subtasks: [], images: [], note: "" });
  });

  it("rewrites the block in its written order, in the block's indentation, with the line's \\r", () => {
    const detail = {
      subtasks: [
        { text: "x", done: false },
        { text: " ", done: true },
      ],
      images: ["attachments/p2"],
      note: "a\r\n\nb  \n\n",
    };
    expect(writeTaskDetail(content, 0, detail)).toBe(
      "- [ ] task\r\n  - [ ] x\r\n  > a\r\n  >\r\n  > b\r\n  > <!--img:attachments/p2-->\r\nafter",
    );
    expect(writeTaskDetail(content, 0, { subtasks: [], images: [], note: "" })).toBe("- [ ] task\r\nafter");
  });

  it("inserts a new block two blanks deeper than the task line", () => {
    expect(writeTaskDetail("  - [ ] a\nb", 0, { subtasks: [], images: [], note: "n" })).toBe("  - [ ] a\n    > n\nb");
  });
});

describe("texts", () => {
  it.each([
    ["![pic](x.png) see [site](http://a) **bold** __b__ ~~s~~ ==h== `c` *e*", "see site bold b s h c e"],
    ["** not bold ** and * e * but *a*b*", "** not bold ** and * e * but ab*"],
    ["[[memo:abc]] x  [[memo:def|alias]]", "x alias"],
  ])("plain text of %j", (text, plain) => {
    expect(plainTaskText(text)).toBe(plain);
  });

  it("finds where a task's title ends", () => {
    const content = "intro\r\n> - [ ] Call ⏫ 📅 2026-03-01  \n- [ ] a 📅 2026-03-01 b";
    const end = taskTitleEnd(content, 0)!;
    expect(content.slice(end - 4, end)).toBe("Call");
    expect(content.slice(taskTitleEnd(content, 1)! - 1)).toBe("b");
    expect(taskTitleEnd(content, 2)).toBeNull();
  });

  it.each([
    ["- [ ] t\n#a #b/c\n##\n> ☐ sub\n> ## **Heading** here", "Heading here"],
    ["- [ ] only tasks\n- [x] done", ""],
    ["abcdefghijklmnopqrstuvwxyz1234", "abcdefghijklmnopqrstuvw…"],
    ["- bullet item", "bullet item"],
  ])("memo title of %j", (content, title) => {
    expect(memoTitle(content)).toBe(title);
  });

  it("writes a back link", () => {
    expect(taskWithBackLink(" answer ", "u1", "a]b|c  d")).toBe("answer\n\n[[memo:u1|abc d]]");
    expect(taskWithBackLink("answer", "u1", " ]| ")).toBe("answer\n\n[[memo:u1]]");
  });

  it("reads the task at an index", () => {
    expect(taskLineAt("x\n  * [X] t 📅 2026-03-01\r", 0)).toEqual({
      lineNumber: 1,
      prefix: "  * ",
      mark: "X",
      meta: { body: " t", due: "2026-03-01" },
      cr: "\r",
    });
  });
});

describe("dates and tests of the day", () => {
  it("reads and steps dates", () => {
    expect(parseLocalDate("2026-02-30")?.getDate()).toBe(2);
    expect(parseStrictDate("2026-02-30")).toBeNull();
    expect(addDays("2026-12-31", 1)).toBe("2027-01-01");
    expect(addDays("2026-3-1", 1)).toBe("2026-3-1");
    expect(daysBetween("2026-03-05", "2026-02-27")).toBe(-6);
    expect(daysBetween("x", "2026-02-27")).toBe(0);
  });

  it("tells overdue, today, not started and stale tasks", () => {
    expect(isOverdue("2026-03-02 23:00", now)).toBe(true);
    expect(isOverdue("2026-03-03", now)).toBe(false);
    expect(isForToday({ scheduled: "2026-03-01" }, now)).toBe(true);
    expect(isForToday({ due: "2026-03-04" }, now)).toBe(false);
    expect(isNotStarted({ start: "2026-03-04" }, now)).toBe(true);
    const created = now.getTime() / 1000 - 14 * 86_400;
    const item = tasksOfMemo({ name: "rarid/u", content: "- [ ] old", createdSec: created })[0]!;
    expect(isStaleTask(item, now)).toBe(false);
    expect(isStaleTask(item, new Date(now.getTime() + 1000))).toBe(true);
    expect(isStaleTask({ ...item, scheduled: "2026-01-01" }, new Date(now.getTime() + 1000))).toBe(false);
  });
});
