import { beforeEach, describe, expect, it } from "vitest";
import type { Memo } from "../content";
import { configureLocalMirror } from "./environment";
import { createMemoLocalFirst, deleteMemoLocalFirst, updateMemoLocalFirst } from "./local-first-writes";
import type { MemoRow } from "./memo-row";
import { disconnectedMemoService } from "./memo-service";
import { storeMemoLocally } from "./memo-store";
import { freshMirror, serviceMemo } from "./test-fixtures";

let mirror: ReturnType<typeof freshMirror>;
const calls: string[] = [];
let syncs = 0;

beforeEach(() => {
  mirror = freshMirror();
  calls.length = 0;
  syncs = 0;
  configureLocalMirror({
    scheduleSync: () => {
      syncs += 1;
    },
    service: {
      ...disconnectedMemoService,
      createMemo: async (m) => {
        calls.push("create");
        return { ...serviceMemo("srv"), ...m, name: "rarid/srv" };
      },
      updateMemo: async (m, mask) => {
        calls.push(`update ${mask.join(",")}`);
        return serviceMemo("a", { content: "service copy", tags: m.tags, updateTime: "2024-07-01T00:00:00Z" });
      },
      deleteMemo: async () => {
        calls.push("delete");
      },
    },
  });
});

function row(name: string): MemoRow | undefined {
  return mirror.db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow | undefined;
}

describe("local-first memo writes", () => {
  it("sends a comment to the service and mirrors it; a plain memo offline is only a pending row", async () => {
    const comment = await createMemoLocalFirst({ content: "reply", parent: "rarid/p" } as Memo);
    expect(calls).toEqual(["create"]);
    expect(row(comment.name ?? "")).toMatchObject({ sync_status: "synced", parent: "rarid/p" });

    mirror.state.online = false;
    const plain = await createMemoLocalFirst({ content: "offline", attachments: [{ name: "attachments/x" }] });
    expect(calls).toEqual(["create"]);
    expect(row(plain.name ?? "")).toMatchObject({ sync_status: "pending_create", content: "offline" });
    expect(syncs).toBe(2);
  });

  it("writes owned paths locally; an update_time mask only renews the row", async () => {
    await storeMemoLocally(serviceMemo("a"));
    const answer = await updateMemoLocalFirst({ name: "rarid/a", content: "edited", pinned: true }, ["content"]);
    expect(answer).toMatchObject({ content: "edited", pinned: false });
    expect(calls).toEqual([]);

    await storeMemoLocally(serviceMemo("b"));
    await updateMemoLocalFirst({ name: "rarid/b", content: "ignored" }, ["update_time"]);
    expect(row("rarid/b")).toMatchObject({ content: "memo b", sync_status: "dirty" });
  });

  it("sends a tags update to the service and overwrites a synced row with the answer", async () => {
    await storeMemoLocally(serviceMemo("a"));
    await updateMemoLocalFirst({ name: "rarid/a", tags: ["t"] }, ["tags"]);
    expect(calls).toEqual(["update tags"]);
    expect(row("rarid/a")).toMatchObject({ content: "service copy", sync_status: "synced", tags: '["t"]' });
  });

  it("keeps the unsent local edit when the service answers an update the mirror does not own", async () => {
    await storeMemoLocally(serviceMemo("a"));
    await updateMemoLocalFirst({ name: "rarid/a", content: "my unsent edit" }, ["content"]);
    await updateMemoLocalFirst({ name: "rarid/a", tags: ["t"] }, ["tags"]);
    expect(row("rarid/a")).toMatchObject({ content: "my unsent edit", sync_status: "dirty" });

    const met: string[] = [];
    configureLocalMirror({ resolveConflict: async (r, m) => void met.push(`${r.content} | ${m.content}`) });
    await updateMemoLocalFirst({ name: "rarid/a", tags: ["t"] }, ["tags"]);
    expect(met).toEqual(["my unsent edit | service copy"]);
  });

  it("answers an attachment-only update offline from the row without writing it", async () => {
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/x" }] }));
    const before = row("rarid/a");
    mirror.state.online = false;
    const answer = await updateMemoLocalFirst({ name: "rarid/a" }, ["attachments"]);
    expect(answer).toMatchObject({ name: "rarid/a", content: "memo a", attachments: [{ name: "attachments/x" }] });
    expect(row("rarid/a")).toEqual(before);
    expect(calls).toEqual([]);
  });

  it("deletes in the mirror inside the shell and on the service outside", async () => {
    await storeMemoLocally(serviceMemo("a"));
    await deleteMemoLocalFirst("rarid/a");
    expect(row("rarid/a")?.sync_status).toBe("deleted");
    configureLocalMirror({ inShell: () => false });
    await deleteMemoLocalFirst("rarid/a");
    expect(calls).toEqual(["delete"]);
  });
});
