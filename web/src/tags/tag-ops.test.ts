// @vitest-environment jsdom
import { QueryClient } from "@tanstack/react-query";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { type MemoRow, storeMemoLocally } from "../notes";
import { freshMirror, serviceMemo } from "../notes/local/test-fixtures";
import { deleteTag, renameTag, type TagOpsDeps } from "./tag-ops";
import { reloadTagPrefs, tagPrefs } from "./tag-prefs";

let mirror: ReturnType<typeof freshMirror>;
let calls: { method: string; request: unknown }[];
let fail: boolean;
let deps: TagOpsDeps;

beforeEach(() => {
  mirror = freshMirror();
  localStorage.clear();
  reloadTagPrefs();
  calls = [];
  fail = false;
  const record = (method: string) => async (request: unknown) => {
    if (fail) throw new Error("service: unavailable");
    calls.push({ method, request });
  };
  deps = {
    service: { renameMemoTag: record("RenameMemoTag"), deleteMemoTag: record("DeleteMemoTag") },
    queryClient: new QueryClient(),
    scheduleSync: vi.fn(),
  };
});

const content = (id: string) => (mirror.db.prepare("SELECT content FROM memo WHERE name = ?").get(`rarid/${id}`) as MemoRow).content;

describe("tag operations", () => {
  it("rename: service first, then the mirror, the pins below the tag and an immediate sync", async () => {
    await storeMemoLocally(serviceMemo("1", { content: "#a/b note #a", tags: ["a/b", "a"] }));
    localStorage.setItem("tag-pinned", JSON.stringify(["a/b", "x"]));
    reloadTagPrefs();
    const invalidate = vi.spyOn(deps.queryClient, "invalidateQueries");
    await renameTag("a", "c", deps);
    expect(calls).toEqual([{ method: "RenameMemoTag", request: { parent: "rarid/-", oldTag: "a", newTag: "c" } }]);
    expect(content("1")).toBe("#c/b note #c");
    expect(tagPrefs().pinned).toEqual(["c/b", "x"]);
    expect(JSON.parse(localStorage.getItem("tag-pinned")!)).toEqual(["c/b", "x"]);
    expect(deps.scheduleSync).toHaveBeenCalledWith(0);
    expect(invalidate.mock.calls.map(([f]) => f?.queryKey)).toEqual([
      ["rarid", "list"],
      ["rarid", "detail"],
      ["users", "stats"],
    ]);
  });

  it("delete: strips the tag in the mirror and unpins it and what is below it", async () => {
    await storeMemoLocally(serviceMemo("1", { content: "keep #t here #t/x", tags: ["t", "t/x"] }));
    localStorage.setItem("tag-pinned", JSON.stringify(["t", "t/x", "tt"]));
    reloadTagPrefs();
    await deleteTag("t", false, deps);
    expect(calls).toEqual([{ method: "DeleteMemoTag", request: { parent: "rarid/-", tag: "t", deleteRelatedRarid: false } }]);
    expect(content("1")).toBe("keep here");
    expect(tagPrefs().pinned).toEqual(["tt"]);
    expect(deps.scheduleSync).toHaveBeenCalledWith(0);
  });

  it("a refused service call changes nothing locally", async () => {
    await storeMemoLocally(serviceMemo("1", { content: "#a", tags: ["a"] }));
    localStorage.setItem("tag-pinned", JSON.stringify(["a"]));
    reloadTagPrefs();
    fail = true;
    await expect(renameTag("a", "b", deps)).rejects.toThrow("service: unavailable");
    await expect(deleteTag("a", true, deps)).rejects.toThrow("service: unavailable");
    expect(content("1")).toBe("#a");
    expect(tagPrefs().pinned).toEqual(["a"]);
    expect(deps.scheduleSync).not.toHaveBeenCalled();
  });

  it("outside the shell only the service is called", async () => {
    mirror = freshMirror();
    const { configureLocalMirror } = await import("../notes");
    configureLocalMirror({ inShell: () => false });
    await renameTag("a", "b", deps);
    expect(calls).toHaveLength(1);
    expect(deps.scheduleSync).not.toHaveBeenCalled();
  });
});
