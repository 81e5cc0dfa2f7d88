// @vitest-environment jsdom
import { beforeEach, describe, expect, it } from "vitest";
import type { Memo } from "../content";
import { storeMemoLocally, type MemoRow } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";
import { addTagsToContent, normalizeBatchTag } from "./add-tags";
import { pageBatchCalls, type BatchMemoCalls } from "./batch-calls";
import { addTagsToRarid, mergeRarid, moveToRecycleBin, resumeMerge, undoMerge } from "./batch-ops";
import { mergedContent, mergedVisibility, shortTitle } from "./merge-content";

describe("adding tags to content", () => {
  it.each([
    ["#idea first\nbody", ["work"], "#idea first #work\nbody"],
    ["#idea   \nbody", ["work", "#work", " two words "], "#idea #work #two-words\nbody"],
    ["plain text", ["work"], "#work\nplain text"],
    ["#work already", ["work"], "#work already"],
    ["---\ntitle: x\n---\nplain", ["work"], "---\ntitle: x\n---\n#work\nplain"],
    ["text", ["  ", "#"], "text"],
  ])("%j + %j", (content, tags, want) => {
    expect(addTagsToContent(content, tags)).toBe(want);
  });

  it("normalises a typed tag", () => {
    expect(normalizeBatchTag("  ## a  b ")).toBe("a-b");
  });
});

describe("merged content", () => {
  const m = (id: string, content: string, createTime: string, fields: Partial<Memo> = {}): Memo => ({
    name: `rarid/${id}`,
    content,
    createTime,
    ...fields,
  });

  it("puts the oldest first, closes an open fence and replaces links between sources only", () => {
    const b = m("b", "B text [[memo:a]] and [[memo:zzz]]   ", "2024-02-01T00:00:00Z");
    const a = m("a", "```\n# A title here\n", "2024-01-01T00:00:00Z");
    const c = m("c", "see [[memo:b|the bee]]", "2024-03-01T00:00:00Z");
    expect(mergedContent([b, c, a])).toBe("```\n# A title here\n```\n\n---\n\nB text A title here and [[memo:zzz]]\n\n---\n\nsee the bee");
  });

  it("titles skip blank lines, fences and images, drop markup and cut at 24", () => {
    expect(shortTitle("\n![img](x)\n> **Quote** [x] `y`")).toBe("Quote x y");
    expect(shortTitle("一二三四五六七八九十一二三四五六七八九十一二三四五")).toBe("一二三四五六七八九十一二三四五六七八九十一二三四…");
  });

  it("takes the most private visibility that is set", () => {
    expect(mergedVisibility([{ visibility: "PUBLIC" }, { visibility: "PROTECTED" }, {}])).toBe("PROTECTED");
    expect(mergedVisibility([{}, { visibility: "VISIBILITY_UNSPECIFIED" }])).toBe("PRIVATE");
  });
});

describe("batches over the mirror", () => {
  let mirror: ReturnType<typeof freshMirror>;
  const row = (name: string) => mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow;

  beforeEach(() => {
    mirror = freshMirror(false);
  });

  /** The page's calls, counting how many run at once. */
  function counted(base: BatchMemoCalls = pageBatchCalls) {
    const state = { running: 0, most: 0 };
    const wrap =
      <A extends unknown[], R>(f: (...a: A) => Promise<R>) =>
      async (...a: A) => {
        state.most = Math.max(state.most, ++state.running);
        try {
          return await f(...a);
        } finally {
          state.running -= 1;
        }
      };
    const calls: BatchMemoCalls = {
      getMemo: wrap(base.getMemo),
      updateMemo: wrap(base.updateMemo),
      createMemo: wrap(base.createMemo),
      setMemoAttachments: wrap(base.setMemoAttachments),
    };
    return { calls, state };
  }

  async function store(count: number) {
    for (let i = 0; i < count; i++) await storeMemoLocally(serviceMemo(`m${i}`, { content: i % 2 ? `#idea line ${i}` : `text ${i}` }));
    return Array.from({ length: count }, (_, i) => `rarid/m${i}`);
  }

  it("adds a tag to 1,000 rarid, four at a time, reporting the failed and the skipped", async () => {
    const names = await store(1000);
    mirror.db.prepare("UPDATE memo SET content = '#work done' WHERE name = 'rarid/m0'").run();
    const selected = [...names.slice(0, 990), ...Array.from({ length: 10 }, (_, i) => `rarid/missing${i}`)];
    const { calls, state } = counted();
    let last = 0;
    const outcome = await addTagsToRarid(calls, selected, ["work"], (done, total) => {
      expect(total).toBe(1000);
      last = done;
    });
    expect([outcome.succeeded.length, outcome.skipped, outcome.failed.length]).toEqual([989, ["rarid/m0"], 10]);
    expect(last).toBe(1000);
    expect(state.most).toBe(4);
    expect(row("rarid/m1")).toMatchObject({ content: "#idea line 1 #work", sync_status: "dirty" });
    expect(row("rarid/m2").content).toBe("#work\ntext 2");
  });

  it("moves 1,000 rarid to the recycle bin and names those that failed", async () => {
    const names = await store(1000);
    const outcome = await moveToRecycleBin(pageBatchCalls, [...names, "rarid/gone"]);
    expect(outcome.failed).toEqual(["rarid/gone"]);
    expect(outcome.succeeded).toHaveLength(1000);
    expect(mirror.db.prepare("SELECT count(*) AS n FROM memo WHERE state = 'ARCHIVED'").get()).toEqual({ n: 1000 });
  });

  it("merges: a new memo with the oldest first, the sources in the recycle bin; undo puts them back", async () => {
    await storeMemoLocally(serviceMemo("b", { content: "B", createTime: "2024-02-01T00:00:00Z", visibility: "PUBLIC" }));
    await storeMemoLocally(serviceMemo("a", { content: "A", createTime: "2024-01-01T00:00:00Z", visibility: "PROTECTED" }));
    const result = await mergeRarid(pageBatchCalls, ["rarid/b", "rarid/a"]);
    expect(result).toMatchObject({ status: "merged", archivedNames: ["rarid/b", "rarid/a"], pendingNames: [], session: undefined });
    expect(row(result.mergedName)).toMatchObject({ content: "A\n\n---\n\nB", visibility: "PROTECTED", pinned: 0, state: "NORMAL" });
    expect([row("rarid/a").state, row("rarid/b").state]).toEqual(["ARCHIVED", "ARCHIVED"]);

    expect(await undoMerge(pageBatchCalls, result)).toBe(true);
    expect([row("rarid/a").state, row("rarid/b").state, row(result.mergedName).state]).toEqual(["NORMAL", "NORMAL", "ARCHIVED"]);
  });

  it("refuses outside 2..20 and stops before any change when a source cannot be read", async () => {
    const names = await store(21);
    expect((await mergeRarid(pageBatchCalls, names)).status).toBe("failed");
    expect((await mergeRarid(pageBatchCalls, names.slice(0, 1))).status).toBe("failed");
    const read = await mergeRarid(pageBatchCalls, ["rarid/m1", "rarid/nope"]);
    expect(read).toMatchObject({ status: "read-failed", pendingNames: ["rarid/m1", "rarid/nope"] });
    expect(mirror.db.prepare("SELECT count(*) AS n FROM memo").get()).toEqual({ n: 21 });
    expect(row("rarid/m1").state).toBe("NORMAL");
  });

  it("a failed creation touches no source", async () => {
    const names = await store(3);
    const calls = { ...pageBatchCalls, createMemo: () => Promise.reject(new Error("create: refused")) };
    expect(await mergeRarid(calls, names)).toMatchObject({ status: "failed", pendingNames: names });
    expect(names.map((n) => row(n).state)).toEqual(["NORMAL", "NORMAL", "NORMAL"]);
  });

  it("a source that cannot be moved stays pending; resuming finishes the merge", async () => {
    const names = await store(3);
    let refuse = true;
    const calls: BatchMemoCalls = {
      ...pageBatchCalls,
      updateMemo: (memo, mask) =>
        refuse && memo.name === "rarid/m2" ? Promise.reject(new Error("update: busy")) : pageBatchCalls.updateMemo(memo, mask),
    };
    const result = await mergeRarid(calls, names);
    expect(result).toMatchObject({ status: "partial", pendingNames: ["rarid/m2"] });
    expect(row("rarid/m2").state).toBe("NORMAL");
    refuse = false;
    const after = await resumeMerge(calls, result.session!);
    expect(after).toMatchObject({ pendingNames: [], archivedNames: ["rarid/m0", "rarid/m1", "rarid/m2"], attachmentNames: [] });
    expect(row("rarid/m2").state).toBe("ARCHIVED");
  });

  it("moves the sources' attachments to the merged memo and back on undo", async () => {
    const att = (name: string) => ({ name, filename: `${name}.png`, type: "image/png" });
    await storeMemoLocally(serviceMemo("a", { createTime: "2024-01-01T00:00:00Z", attachments: [att("attachments/1")] }));
    await storeMemoLocally(serviceMemo("b", { createTime: "2024-02-01T00:00:00Z", attachments: [att("attachments/2")] }));
    const owner = (name: string) =>
      (mirror.db.prepare("SELECT memo_name FROM attachment WHERE name = ?").get(name) as { memo_name: string }).memo_name;
    const result = await mergeRarid(pageBatchCalls, ["rarid/a", "rarid/b"]);
    expect(result.status).toBe("merged");
    expect([owner("attachments/1"), owner("attachments/2")]).toEqual([result.mergedName, result.mergedName]);
    expect(await undoMerge(pageBatchCalls, result)).toBe(true);
    expect([owner("attachments/1"), owner("attachments/2")]).toEqual(["rarid/a", "rarid/b"]);
  });
});
