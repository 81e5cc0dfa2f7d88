import { beforeEach, describe, expect, it } from "vitest";
import { attachmentsByMemo } from "./attachment-rows";
import { memoRowToProto, protoToMemoRow, timestampToSecs, type MemoRow } from "./memo-row";
import { applyServerMemo, getSyncState, setSyncState, storeMemoLocally } from "./memo-store";
import { countRelationsInPayload, isContainerPayload, payloadWithReadingEdited, payloadWithRelations, readPayload } from "./payload";
import { freshMirror, serviceMemo } from "./test-fixtures";

let mirror: ReturnType<typeof freshMirror>;
beforeEach(() => {
  mirror = freshMirror();
});

function row(name: string): MemoRow {
  return mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow;
}

describe("memo row mapping", () => {
  it("round-trips a record through a row", () => {
    const memo = serviceMemo("a", {
      tags: ["work"],
      pinned: true,
      source: "weread",
      property: { hasLink: true },
      template: { id: "t1", name: "users/7/templates/t1" },
      reading: { itemType: "progress" },
      parent: "rarid/p",
    });
    const r = protoToMemoRow(memo);
    expect(r).toMatchObject({
      sync_status: "synced",
      base_update_time: timestampToSecs(memo.updateTime),
      base_content: "memo a",
      pinned: 1,
    });
    expect(JSON.parse(r.payload)).toEqual({
      source: "weread",
      property: { hasLink: true, hasTaskList: false, hasCode: false, hasIncompleteTasks: false },
      template: { id: "t1", name: "users/7/templates/t1" },
      reading: { itemType: "progress" },
    });
    expect(memoRowToProto(r)).toMatchObject({ ...memo, attachments: [] });
  });

  it("reads odd values as the defaults", () => {
    const r = { ...protoToMemoRow(serviceMemo("a")), state: "WEIRD", visibility: "nope", tags: "not json", payload: "[" };
    expect(memoRowToProto(r)).toMatchObject({ state: "NORMAL", visibility: "PRIVATE", tags: [], source: "", collection: false });
    expect(protoToMemoRow(serviceMemo("b", { displayTime: undefined })).display_time).toBe(timestampToSecs("2024-05-01T09:00:00Z"));
    expect(protoToMemoRow(serviceMemo("c", { createTime: undefined })).create_time).toBe(0);
  });

  it("edits payloads without losing other keys", () => {
    const p = JSON.stringify({ source: "x", relations: [{ type: "REFERENCE" }, 5], reading: { itemType: "note" } });
    expect(countRelationsInPayload(p)).toBe(1);
    expect(JSON.parse(payloadWithRelations(p, []))).toEqual({ source: "x", reading: { itemType: "note" } });
    expect(readPayload(payloadWithReadingEdited(p)).reading).toEqual({ itemType: "note", edited: true });
    expect(payloadWithReadingEdited('{"a":1}')).toBe('{"a":1}');
    expect(isContainerPayload('{"article":{}}')).toBe(true);
    expect(isContainerPayload('{"collection":"yes"}')).toBe(false);
  });
});

describe("storing records from the service", () => {
  it("refuses a record without a creator", async () => {
    await expect(storeMemoLocally(serviceMemo("a", { creator: "" }))).rejects.toThrow("Cannot store a memo without a creator");
    await expect(applyServerMemo(serviceMemo("a", { creator: undefined }))).rejects.toThrow("Cannot store a memo without a creator");
    expect(mirror.db.prepare("SELECT COUNT(*) FROM memo").pluck().get()).toBe(0);
  });

  it("keeps a dirty row but still replaces its synced attachment rows", async () => {
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/old", filename: "old.png" }] }));
    mirror.db.prepare("UPDATE memo SET content = 'local edit', sync_status = 'dirty', local_update_time = 5 WHERE name = 'rarid/a'").run();
    const before = row("rarid/a");

    await storeMemoLocally(serviceMemo("a", { content: "service edit", attachments: [{ name: "attachments/new", filename: "new.png" }] }));

    expect(row("rarid/a")).toEqual(before);
    const names = (await attachmentsByMemo(["rarid/a"])).get("rarid/a")?.map((a) => a.name);
    expect(names).toEqual(["attachments/new"]);
  });

  it("overwrites a synced row and never touches local_update_time", async () => {
    await storeMemoLocally(serviceMemo("a"));
    mirror.db.prepare("UPDATE memo SET local_update_time = 9 WHERE name = 'rarid/a'").run();
    await storeMemoLocally(serviceMemo("a", { content: "v2", updateTime: "2024-06-01T00:00:00Z" }));
    expect(row("rarid/a")).toMatchObject({ content: "v2", base_content: "v2", local_update_time: 9, sync_status: "synced" });
  });

  it("applies over local changes, and the stale guard writes nothing", async () => {
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/x" }] }));
    mirror.db.prepare("UPDATE memo SET content = 'mine', sync_status = 'dirty', local_update_time = 5 WHERE name = 'rarid/a'").run();

    expect(await applyServerMemo(serviceMemo("a", { content: "theirs", attachments: [] }), 4)).toBe(false);
    expect(row("rarid/a")).toMatchObject({ content: "mine", sync_status: "dirty" });
    expect((await attachmentsByMemo(["rarid/a"])).get("rarid/a")).toHaveLength(1);

    expect(await applyServerMemo(serviceMemo("a", { content: "theirs", attachments: [] }), 5)).toBe(true);
    expect(row("rarid/a")).toMatchObject({ content: "theirs", sync_status: "synced", local_update_time: 5 });
    expect((await attachmentsByMemo(["rarid/a"])).get("rarid/a")).toBeUndefined();
  });

  it("keeps sync state per key, empty when never written", async () => {
    expect(await getSyncState("last_pull_cursor:users/7")).toBe("");
    await setSyncState("last_pull_cursor:users/7", "c1");
    await setSyncState("last_pull_cursor:users/7", "c2");
    expect(await getSyncState("last_pull_cursor:users/7")).toBe("c2");
  });
});
