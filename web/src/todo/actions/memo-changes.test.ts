// The write path of memo tasks over an in-memory store: merging, freshness, rollback and undo.
import { describe, expect, it } from "vitest";
import { rebaseChange, StaleTaskError, undoMemoChanges, writeMemoChanges, type MemoStore } from "./memo-changes";

function memoryStore(
  texts: Record<string, string>,
  failing = new Set<string>(),
): MemoStore & { texts: Record<string, string>; writes: string[] } {
  const store = {
    texts,
    writes: [] as string[],
    read: async (name: string) => texts[name] ?? "",
    write: async (name: string, content: string) => {
      if (failing.has(name)) throw new Error(`update ${name}: unavailable`);
      store.writes.push(name);
      texts[name] = content;
    },
  };
  return store;
}

const A = "rarid/a";
const B = "rarid/b";
const C = "rarid/c";

describe("rebaseChange", () => {
  const before = "# Plan\n\n- [ ] call Ann\n- [ ] book rooms";
  const after = "# Plan\n\n- [x] call Ann ✅ 2026-03-12\n- [ ] book rooms";
  it.each([
    ["unchanged text", before, after],
    ["the change already there", after, after],
    ["a line added above", "intro\n" + before, "intro\n" + after],
    ["another task edited", before.replace("book rooms", "book two rooms"), after.replace("book rooms", "book two rooms")],
    ["the same task renamed", before.replace("call Ann", "call Bob"), null],
    ["the task deleted", "# Plan\n\n- [ ] book rooms", null],
  ])("%s", (_name, current, want) => {
    expect(rebaseChange({ memoName: A, before, after }, current)).toBe(want);
  });
});

describe("writeMemoChanges", () => {
  it("writes each memo once, the last change's texts winning, in first-seen order", async () => {
    const store = memoryStore({ [A]: "a0", [B]: "b0" });
    const result = await writeMemoChanges(store, [
      { memoName: A, before: "a0", after: "a1" },
      { memoName: B, before: "b0", after: "b1" },
      { memoName: A, before: "a0", after: "a2" },
    ]);
    expect(result).toMatchObject({ ok: true, failedMemoNames: [] });
    expect(store.writes).toEqual([A, B]);
    expect(store.texts).toEqual({ [A]: "a2", [B]: "b1" });
  });

  it("lays the change onto an edit made meanwhile and keeps that edit", async () => {
    const store = memoryStore({ [A]: "- [ ] one\n- [ ] two\nadded elsewhere" });
    const result = await writeMemoChanges(store, [{ memoName: A, before: "- [ ] one\n- [ ] two", after: "- [x] one\n- [ ] two" }]);
    expect(result.ok).toBe(true);
    expect(store.texts[A]).toBe("- [x] one\n- [ ] two\nadded elsewhere");
  });

  it("refuses a change whose task was edited meanwhile, writing nothing", async () => {
    const store = memoryStore({ [A]: "- [ ] one renamed" });
    const result = await writeMemoChanges(store, [{ memoName: A, before: "- [ ] one", after: "- [x] one" }]);
    expect(result).toMatchObject({ ok: false, failedMemoNames: [A] });
    expect(result.error).toBeInstanceOf(StaleTaskError);
    expect(store.writes).toEqual([]);
  });

  it("a failed write of the second memo rolls the first back and names the rest", async () => {
    const store = memoryStore({ [A]: "a0", [B]: "b0", [C]: "c0" }, new Set([B]));
    const result = await writeMemoChanges(store, [
      { memoName: A, before: "a0", after: "a1" },
      { memoName: B, before: "b0", after: "b1" },
      { memoName: C, before: "c0", after: "c1" },
    ]);
    expect(result.ok).toBe(false);
    expect(result.failedMemoNames).toEqual([B, C]);
    expect(result.error?.message).toBe("update rarid/b: unavailable");
    expect(store.texts).toEqual({ [A]: "a0", [B]: "b0", [C]: "c0" });
  });
});

describe("undoMemoChanges", () => {
  it("takes back the change and keeps a later edit of other lines", async () => {
    const store = memoryStore({ [A]: "- [ ] one\n- [ ] two" });
    const { written } = await writeMemoChanges(store, [{ memoName: A, before: "- [ ] one\n- [ ] two", after: "- [ ] two" }]);
    store.texts[A] = "- [ ] two\n- [ ] three";
    expect((await undoMemoChanges(store, written)).ok).toBe(true);
    expect(store.texts[A]).toBe("- [ ] one\n- [ ] two\n- [ ] three");
  });

  it("refuses when the later edit touched the same line", async () => {
    const store = memoryStore({ [A]: "- [ ] one" });
    const { written } = await writeMemoChanges(store, [{ memoName: A, before: "- [ ] one", after: "- [x] one" }]);
    store.texts[A] = "- [x] one, and more";
    const undone = await undoMemoChanges(store, written);
    expect(undone.ok).toBe(false);
    expect(store.texts[A]).toBe("- [x] one, and more");
  });
});
