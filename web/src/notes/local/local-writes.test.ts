import { beforeEach, describe, expect, it } from "vitest";
import { addLocalAttachments } from "./attachment-local";
import { configureLocalMirror } from "./environment";
import { rewriteLinksToDeleted } from "./deleted-links";
import { createMemoLocally, deleteMemoLocally, editMemoLocally } from "./local-writes";
import type { MemoRow } from "./memo-row";
import { storeMemoLocally } from "./memo-store";
import { readPayload } from "./payload";
import { freshMirror, serviceMemo } from "./test-fixtures";

let mirror: ReturnType<typeof freshMirror>;
beforeEach(() => {
  mirror = freshMirror();
});

function row(name: string): MemoRow | undefined {
  return mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow | undefined;
}

describe("local create and edit", () => {
  it("creates a pending row with derived tags, snippet and relations", async () => {
    await storeMemoLocally(serviceMemo("target", { content: "Target" }));
    const memo = await createMemoLocally({ content: "# heading #nottag\nsee [[memo:target|t]] #work `[[memo:target]]`" });
    expect(memo.name).toMatch(/^rarid\/[0-9A-Za-z]{22}$/);
    const r = row(memo.name ?? "");
    expect(r).toMatchObject({ sync_status: "pending_create", creator: "users/7", snippet: "# heading #nottag", base_content: "" });
    expect(JSON.parse(r?.tags ?? "")).toEqual(["work"]);
    const rel = readPayload(r?.payload).relations;
    expect(rel).toHaveLength(1);
    expect(rel[0]).toMatchObject({ type: "REFERENCE", targetAnchor: "", relatedMemo: { name: "rarid/target", snippet: "Target" } });
  });

  it("refuses to create without a creator", async () => {
    configureLocalMirror({ currentUser: () => undefined });
    await expect(createMemoLocally({ content: "x" })).rejects.toThrow("Cannot create a local memo without a creator");
    await expect(createMemoLocally({ content: "x", creator: "users/" })).rejects.toThrow("Cannot create a local memo without a creator");
  });

  it("keeps a never-sent memo pending and turns a synced one dirty", async () => {
    const local = await createMemoLocally({ content: "a" });
    await editMemoLocally(local.name ?? "", { content: "b" });
    expect(row(local.name ?? "")?.sync_status).toBe("pending_create");

    await storeMemoLocally(serviceMemo("s", { reading: { itemType: "note" } }));
    const edited = await editMemoLocally("rarid/s", { content: "new #t", pinned: true });
    expect(edited).toMatchObject({ content: "new #t", pinned: true, tags: ["t"], reading: { edited: true } });
    expect(row("rarid/s")).toMatchObject({ sync_status: "dirty", base_content: "memo s" });
    await expect(editMemoLocally("rarid/none", {})).rejects.toThrow("memo not found in local store: rarid/none");
  });
});

describe("local delete", () => {
  it("removes a never-sent memo with its attachment rows and files, and only marks a synced one", async () => {
    const local = await createMemoLocally({ content: "draft" });
    await addLocalAttachments(local.name ?? "", [{ filename: "a.png", type: "image/png", size: 1, data: "AA==" }]);
    expect(mirror.files.stored.size).toBe(1);
    await deleteMemoLocally(local.name ?? "");
    expect(row(local.name ?? "")).toBeUndefined();
    expect(mirror.db.prepare("SELECT COUNT(*) FROM attachment").pluck().get()).toBe(0);
    expect(mirror.files.stored.size).toBe(0);

    await storeMemoLocally(serviceMemo("s"));
    await deleteMemoLocally("rarid/s");
    expect(row("rarid/s")).toMatchObject({ sync_status: "deleted" });
    expect(row("rarid/s")?.deleted_at).toBeGreaterThan(0);
  });

  it("rewrites links in other rarid, not those in code", async () => {
    await storeMemoLocally(serviceMemo("gone", { content: "\n**Old title**\nbody" }));
    await storeMemoLocally(serviceMemo("other", { content: "a [[memo:gone|alias]] b `[[memo:gone]]` [[memo:gonex]]" }));
    await deleteMemoLocally("rarid/gone");
    expect(row("rarid/other")).toMatchObject({
      content: "a [[new:Old title|alias]] b `[[memo:gone]]` [[memo:gonex]]",
      sync_status: "dirty",
    });
  });

  it.each([
    ["see [[memo:x]] here", "see here"],
    ["[[memo:x]]  next", "next"],
    ["a\n  [[memo:x]] [[memo:x]]  b", "a\nb"],
    ["keep [[memo:x|al]]", "keep [[new:al]]"],
  ])("without a title rewrites %j to %j", (content, expected) => {
    expect(rewriteLinksToDeleted(content, "x", "")).toBe(expected);
  });
});
