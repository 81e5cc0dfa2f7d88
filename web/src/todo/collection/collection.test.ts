// The collection from memo records and transient tasks: order, lists, filters and next occurrences.
import { describe, expect, it } from "vitest";
import { create } from "@bufbuild/protobuf";
import { TransientTaskSchema } from "../../frame/service/api";
import { buildTodoView } from "../view/todo-view";
import { calendarDayStats } from "../view/calendar-model";
import { memoTaskCache, memoTasks, MEMO_TASK_CACHE_LIMIT } from "./memo-task-cache";
import { taskQueryFilters } from "./scope";
import { currentTransientTasks, itemToTransientFields, transientToItem, type TransientFields } from "./transient";
import { nextTransientOccurrence } from "./transient-occurrence";
import { collectMemoTasks, withMemoLists } from "./use-todo-items";

const NOW = new Date(2026, 2, 10, 15, 30);

describe("collection", () => {
  it("gathers memo tasks in memo order (first query wins), top-level only, then transient tasks with their lists", () => {
    const a = {
      name: "rarid/a",
      content: "- [ ] open 📅 2026-03-09\n  - [ ] sub\n- [x] done ✅ 2026-03-10\n- [x] dropped ❌ 2026-03-10",
      createTime: "2026-01-01T00:00:00Z",
    };
    const b = { name: "rarid/b", content: "- [ ] 📅 2026-03-05\n- [ ] second" };
    const memoItems = collectMemoTasks([[a], [b, a]]);
    expect(memoItems.map((i) => [i.memoName, i.taskIndex, i.text, i.checked])).toEqual([
      ["rarid/a", 0, "open", false],
      ["rarid/a", 2, "done", true],
      ["rarid/a", 3, "dropped", true],
      ["rarid/b", 0, "", false],
      ["rarid/b", 1, "second", false],
    ]);
    expect(memoItems[0]!.memoCreatedSec).toBe(1767225600);
    const listed = withMemoLists(memoItems, new Map([["rarid/a", "L1"]]));
    expect(listed.filter((i) => i.listUid === "L1").map((i) => i.taskIndex)).toEqual([0, 2, 3]);

    const tasks = [
      create(TransientTaskSchema, { uid: "t1", title: "call", priority: "urgent", listUid: "L2", dueDate: "2026-03-10" }),
      create(TransientTaskSchema, { uid: "t2", title: "old", completedOn: "2026-03-09" }),
      create(TransientTaskSchema, { uid: "t3", title: "today", completedOn: "2026-03-10" }),
    ];
    const transient = currentTransientTasks(tasks, "2026-03-10").map(transientToItem);
    expect(transient.map((i) => [i.transientId, i.checked, i.done, i.priority, i.listUid, i.taskIndex])).toEqual([
      ["t1", false, undefined, undefined, "L2", -1],
      ["t3", true, "2026-03-10", undefined, undefined, -1],
    ]);

    const items = [...listed, ...transient];
    const view = buildTodoView("all", items, NOW, "wide", null, null);
    const listedTexts = [...view.groups.flatMap((g) => g.items), ...view.doneTail!.items].map((i) => i.text);
    expect(listedTexts).not.toContain("");
    expect(calendarDayStats(items, NOW).get("2026-03-05")).toEqual({ count: 1, done: 0, overdue: true });
    expect(itemToTransientFields(transient[0]!)).toMatchObject({ title: "call", priority: "", listUid: "L2", dueDate: "2026-03-10" });
  });

  it("reuses extracted tasks while the content is the same and empties the cache at its limit", () => {
    memoTaskCache.clear();
    const first = memoTasks({ name: "rarid/x", content: "- [ ] a" });
    expect(memoTasks({ name: "rarid/x", content: "- [ ] a" })).toBe(first);
    expect(memoTasks({ name: "rarid/x", content: "- [ ] b" })[0]!.text).toBe("b");
    for (let i = memoTaskCache.size; i < MEMO_TASK_CACHE_LIMIT; i += 1) memoTaskCache.set(`rarid/f${i}`, { content: "", items: [] });
    memoTasks({ name: "rarid/new", content: "- [ ] n" });
    expect([...memoTaskCache.keys()]).toEqual(["rarid/new"]);
  });

  it("scopes the filters to a user with a numeric name and starts a history query only before today", () => {
    const midnight = Math.floor(new Date(2026, 2, 10).getTime() / 1000);
    const f = taskQueryFilters("users/7", NOW, new Date(2026, 2, 1));
    expect(f.open).toBe("creator_id == 7 && has_incomplete_tasks == true");
    expect(f.recent).toBe(`creator_id == 7 && updated_ts >= ${Math.floor(new Date(2026, 2, 4).getTime() / 1000)} && has_task_list == true`);
    expect(f.history).toBe(
      `creator_id == 7 && updated_ts >= ${Math.floor(new Date(2026, 2, 1).getTime() / 1000)} && updated_ts < ${midnight} && has_task_list == true`,
    );
    expect(taskQueryFilters("users/alice", NOW).open).toBe("has_incomplete_tasks == true");
    expect(taskQueryFilters("users/7", NOW, new Date(2026, 2, 10)).history).toBeNull();
  });
});

describe("next occurrence of a transient task", () => {
  const fields = (over: Partial<TransientFields>): TransientFields => ({
    title: "t",
    description: "",
    priority: "",
    plannedDate: "",
    dueDate: "",
    reminder: "",
    listUid: "L",
    repeat: "",
    ...over,
  });
  it.each([
    [
      "month-end fixed",
      { repeat: "every month", plannedDate: "2026-01-31", reminder: "2026-01-31 09:00" },
      {},
      { repeat: "every month on the 31st", plannedDate: "2026-03-31", reminder: "2026-03-31 09:00" },
    ],
    ["due only", { repeat: "every week", dueDate: "2026-03-10 18:00" }, {}, { plannedDate: "", dueDate: "2026-03-17 18:00" }],
    ["no dates", { repeat: "every day" }, {}, { plannedDate: "2026-03-11", dueDate: "" }],
    ["last spaced step", { repeat: "ebbinghaus step 7" }, {}, { repeat: "", plannedDate: "2026-05-09" }],
    [
      "skip keeps the step",
      { repeat: "ebbinghaus step 3", plannedDate: "2026-03-10" },
      { complete: false },
      { repeat: "ebbinghaus step 3", plannedDate: "2026-03-14" },
    ],
  ])("%s", (_, over, options, expected) => {
    expect(nextTransientOccurrence(fields(over), NOW, options)).toMatchObject({ listUid: "L", ...expected });
  });
  it("has none without a rule the grammar reads", () => {
    expect(nextTransientOccurrence(fields({ repeat: "  " }), NOW)).toBeNull();
    expect(nextTransientOccurrence(fields({ repeat: "now and then" }), NOW)).toBeNull();
  });
});
