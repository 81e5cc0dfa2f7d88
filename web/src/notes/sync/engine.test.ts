import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type Database from "better-sqlite3";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, State, type ServiceClients } from "../../frame/service/api";
import { configureLocalMirror, resetLocalMirror } from "../local/environment";
import { createMemoLocally, editMemoLocally } from "../local/local-writes";
import type { MemoRow } from "../local/memo-row";
import { openTestDatabase } from "../local/sqlite-test-backend";
import { memoryFiles } from "../local/test-fixtures";
import { attachmentSync } from "./attachment-slot";
import { createSyncEngine, type SyncEngine, type SyncEngineDeps } from "./engine";
import { decodeCursor, encodeCursor } from "./cursor";
import { CONFLICT_CLOSE, CONFLICT_OPEN } from "./merge";
import { resolveConflict } from "./resolve-conflict";
import { createSyncService, type SyncService } from "./sync-service";

const alice = testUsers.alice.name;
let service: ServiceHandle;
let clients: ServiceClients;
let db: Database.Database;
let sync: SyncService;
let deps: SyncEngineDeps;
let engine: SyncEngine;
/** The retry the engine armed and has not cancelled: run by hand. */
let armed: { run: () => void; ms: number } | undefined;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset();
  const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  clients = createServiceClients(
    createServiceTransport({
      baseUrl: service.url,
      fetch: globalThis.fetch,
      interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))],
    }),
  );
  resetLocalMirror();
  db = openTestDatabase();
  configureLocalMirror({ currentUser: () => alice, inShell: () => true, isOnline: () => true, files: memoryFiles() });
  sync = createSyncService(clients.memoServiceClient);
  deps = {
    service: sync,
    isLocalFirst: () => true,
    isOnline: () => true,
    signedInUser: () => alice,
    deviceId: async () => "device-1",
    pushTemplateQueue: vi.fn(async () => ({ pushed: 0, changed: false, conflict: false, newlyConflicted: false })),
    onTemplateConflict: vi.fn(),
    attachments: attachmentSync,
    reconcileDeletedRarid: async () => 0,
    backfillReadingRelations: async () => 0,
    caches: { templateLists: vi.fn(), memoLists: vi.fn(), afterChanges: vi.fn() },
    now: () => Date.now(),
    retry: {
      timers: {
        setTimeout: (run, ms) => (armed = { run, ms }),
        clearTimeout: (handle) => {
          if (handle === armed) armed = undefined;
        },
      },
      run: () => void engine.runSyncCycle(alice).catch(() => {}),
    },
  };
  armed = undefined;
  engine = createSyncEngine(deps);
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

const row = (name: string) => db.prepare("SELECT * FROM memo WHERE name = ?").get(name) as MemoRow | undefined;
const onService = (name: string) => clients.memoServiceClient.getMemo({ name });
/** Moves the clock on, so that the next local edit carries a later time. */
const later = (seconds = 2) => {
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(Date.now() + seconds * 1000);
};
const firstMemo = async () => {
  await engine.runSyncCycle(alice);
  return db.prepare("SELECT * FROM memo WHERE creator = ? AND sync_status = 'synced' ORDER BY name LIMIT 1").get(alice) as MemoRow;
};

describe("push against the service double", () => {
  it("creates an offline memo under its own id, and counts an id the service already has as pushed", async () => {
    const local = await createMemoLocally({ content: "written offline" });
    const other = await createMemoLocally({ content: "also offline" });
    await clients.memoServiceClient.createMemo({ memo: { content: "written offline" }, memoId: (other.name ?? "").slice("rarid/".length) });
    const result = await engine.runSyncCycle(alice);
    expect(result).toMatchObject({ pushed: 2, failed: 0 });
    expect((await onService(local.name ?? "")).content).toBe("written offline");
    expect(row(other.name ?? "")?.sync_status).toBe("synced");
  });

  it.each([
    ["a plain create", false],
    ["an id the service already has", true],
  ])("a memo archived and pinned before its first push ends so on the service (%s)", async (_, taken) => {
    const local = await createMemoLocally({ content: "kept for later" });
    const name = local.name ?? "";
    await editMemoLocally(name, { state: "ARCHIVED", pinned: true });
    if (taken) await clients.memoServiceClient.createMemo({ memo: { content: "kept for later" }, memoId: name.slice("rarid/".length) });
    expect(await engine.runSyncCycle(alice)).toMatchObject({ pushed: 1, failed: 0 });
    expect(await onService(name)).toMatchObject({ state: State.ARCHIVED, pinned: true });
    expect(row(name)).toMatchObject({ sync_status: "synced", state: "ARCHIVED", pinned: 1 });
  });

  it("does not resend a row refused as invalid until it is edited", async () => {
    const local = await createMemoLocally({ content: "bad" });
    await service.fail({ path: "/lumbrel.api.v1.MemoService/CreateMemo", code: "invalid_argument" });
    expect(await engine.runSyncCycle(alice)).toMatchObject({ pushed: 0, failed: 1 });
    const create = vi.spyOn(sync, "createMemo");
    expect(await engine.runSyncCycle(alice)).toMatchObject({ pushed: 0, failed: 0 });
    expect(create).not.toHaveBeenCalled();
    later();
    await editMemoLocally(local.name ?? "", { content: "good" });
    expect(await engine.runSyncCycle(alice)).toMatchObject({ pushed: 1 });
    expect((await onService(local.name ?? "")).content).toBe("good");
  });

  it("merges an edit whose base went stale instead of failing, and sends the merge in a cycle of its own", async () => {
    const memo = await firstMemo();
    const base = memo.content;
    await clients.memoServiceClient.updateMemo({
      memo: { name: memo.name, content: `${base}\nfrom phone` },
      updateMask: { paths: ["content"] },
    });
    later();
    await editMemoLocally(memo.name, { content: `from desk\n${base}` });
    const update = vi.spyOn(sync, "updateMemo");
    await engine.runSyncCycle(alice);
    // No other request: the cycle that merged runs one more, which sends the merge.
    await vi.waitFor(() => expect(update).toHaveBeenCalledTimes(2));
    await vi.waitFor(() => expect(row(memo.name)?.sync_status).toBe("synced"));
    expect(row(memo.name)?.content).toBe(`from desk\n${base}\nfrom phone`);
    expect((await onService(memo.name)).content).toBe(`from desk\n${base}\nfrom phone`);
    expect(update).toHaveBeenCalledTimes(2);
  });

  it("creates again a memo deleted on the service while it had unsent edits", async () => {
    const memo = await firstMemo();
    await clients.memoServiceClient.deleteMemo({ name: memo.name });
    later();
    await editMemoLocally(memo.name, { content: "still wanted" });
    await engine.runSyncCycle(alice);
    await engine.runSyncCycle(alice);
    expect((await onService(memo.name)).content).toBe("still wanted");
    expect(row(memo.name)?.sync_status).toBe("synced");
  });

  it("drops an unchanged row that the service no longer has", async () => {
    const memo = await firstMemo();
    await clients.memoServiceClient.deleteMemo({ name: memo.name });
    later();
    db.prepare("UPDATE memo SET sync_status = 'dirty', local_update_time = local_update_time + 1 WHERE name = ?").run(memo.name);
    await engine.runSyncCycle(alice);
    expect(row(memo.name)).toBeUndefined();
  });

  it("leaves a row edited between its send and its mark dirty on the new base", async () => {
    const memo = await firstMemo();
    later();
    await editMemoLocally(memo.name, { content: "one" });
    const update = sync.updateMemo.bind(sync);
    sync.updateMemo = async (...args) => {
      const answer = await update(...args);
      later();
      await editMemoLocally(memo.name, { content: "two" });
      return answer;
    };
    await engine.runSyncCycle(alice);
    const sent = await onService(memo.name);
    expect(sent.content).toBe("one");
    expect(row(memo.name)).toMatchObject({
      sync_status: "dirty",
      content: "two",
      base_content: "one",
      base_update_time: Number(sent.updateTime?.seconds),
    });
    sync.updateMemo = update;
    await engine.runSyncCycle(alice);
    expect((await onService(memo.name)).content).toBe("two");
    expect(row(memo.name)?.sync_status).toBe("synced");
  });
});

describe("cycles", () => {
  it("two requests during a cycle lead to exactly one more, for the latest request's user", async () => {
    const bob = testUsers.bob.name;
    const first = engine.runSyncCycle(alice);
    const second = engine.runSyncCycle(alice);
    const third = engine.runSyncCycle(bob);
    expect(second).toBe(first);
    expect(third).toBe(first);
    await first;
    await vi.waitFor(() => expect(deps.pushTemplateQueue).toHaveBeenCalledTimes(2));
    await new Promise((r) => setTimeout(r, 200));
    expect(vi.mocked(deps.pushTemplateQueue).mock.calls).toEqual([[alice], [bob]]);
  });

  it("pulls the service's rarid and refreshes the lists after changes", async () => {
    const result = await engine.runSyncCycle(alice);
    expect(result.applied).toBeGreaterThan(0);
    expect(deps.caches.memoLists).toHaveBeenCalledTimes(1);
    expect(deps.caches.afterChanges).toHaveBeenCalledTimes(1);
    const again = await engine.runSyncCycle(alice);
    expect(again).toMatchObject({ pushed: 0, applied: 0, conflicts: 0 });
    expect(deps.caches.memoLists).toHaveBeenCalledTimes(1);
  });

  it("moves a cursor beyond the newest synced row back to that row's time before pulling", async () => {
    await engine.runSyncCycle(alice);
    const { high } = db.prepare("SELECT MAX(update_time) AS high FROM memo WHERE sync_status = 'synced'").get() as { high: number };
    db.prepare("UPDATE sync_state SET value = ? WHERE key = ?").run(
      encodeCursor({ uts: high + 10_000, mid: 7, dts: 3 }),
      `last_pull_cursor:${alice}`,
    );
    const pull = vi.spyOn(sync, "syncRarid");
    await engine.runSyncCycle(alice);
    expect(decodeCursor(pull.mock.calls[0][0])).toEqual({ uts: high, mid: 0, dts: 3 });
  });

  it("pulls from the start once when a reading memo lacks its reading record", async () => {
    const memo = await firstMemo();
    db.prepare("DELETE FROM sync_state WHERE key = ?").run(`reading_backfill_repull_done:${alice}`);
    db.prepare("UPDATE memo SET payload = ? WHERE name = ?").run('{"source":"weread"}', memo.name);
    const pull = vi.spyOn(sync, "syncRarid");
    await engine.runSyncCycle(alice);
    expect(pull.mock.calls[0][0]).toBe("");
    expect(db.prepare("SELECT value FROM sync_state WHERE key = ?").get(`reading_backfill_repull_done:${alice}`)).toEqual({ value: "1" });
    pull.mockClear();
    await engine.runSyncCycle(alice);
    expect(pull.mock.calls[0][0]).not.toBe("");
  });

  it("outside the shell a cycle does nothing", async () => {
    deps.isLocalFirst = () => false;
    expect(await engine.runSyncCycle(alice)).toMatchObject({ pushed: 0, applied: 0 });
    expect(deps.pushTemplateQueue).not.toHaveBeenCalled();
  });
});

describe("the cycle after one the service failed", () => {
  const path = (method: string) => `/lumbrel.api.v1.MemoService/${method}`;
  const html = { status: 200, type: "text/html; charset=utf-8", body: "<html><body>502 Bad Gateway</body></html>" };
  /** A local change, or the other device's; answers how to tell that it arrived. */
  const changes = {
    create: async () => {
      const local = await createMemoLocally({ content: "written in the outage" });
      return async () =>
        row(local.name ?? "")?.sync_status === "synced" && (await onService(local.name ?? "")).content === "written in the outage";
    },
    edit: async () => {
      const memo = await firstMemo();
      later();
      await editMemoLocally(memo.name, { content: "edited in the outage" });
      return async () => row(memo.name)?.sync_status === "synced" && (await onService(memo.name)).content === "edited in the outage";
    },
    otherDevice: async () => {
      const memo = await firstMemo();
      await clients.memoServiceClient.updateMemo({
        memo: { name: memo.name, content: "from the phone" },
        updateMask: { paths: ["content"] },
      });
      return async () => row(memo.name)?.content === "from the phone";
    },
  };
  const cases = [
    {
      name: "a create the service was unavailable for",
      change: changes.create,
      fault: { path: path("CreateMemo"), code: "unavailable" },
      retried: true,
    },
    {
      name: "an edit the service was unavailable for",
      change: changes.edit,
      fault: { path: path("UpdateMemo"), code: "unavailable" },
      retried: true,
    },
    { name: "a pull answered with HTTP 500", change: changes.otherDevice, fault: { path: path("SyncRarid"), status: 500 }, retried: true },
    {
      name: "a pull answered 200 with an HTML page",
      change: changes.otherDevice,
      fault: { path: path("SyncRarid"), ...html },
      retried: true,
    },
    {
      name: "a create refused as invalid",
      change: changes.create,
      fault: { path: path("CreateMemo"), code: "invalid_argument" },
      retried: false,
    },
  ];

  it.each(cases)("$name: retried by itself after 2 s? $retried", async ({ change, fault, retried }) => {
    const arrived = await change();
    await service.fail(fault);
    await engine.runSyncCycle(alice).catch(() => {});
    expect(await arrived()).toBe(false);
    if (!retried) return expect(armed).toBeUndefined();
    expect(armed?.ms).toBe(2_000);
    armed?.run();
    await vi.waitFor(async () => expect(await arrived()).toBe(true));
  });

  it.each([
    { type: "text/html; charset=utf-8", cause: /^\[unknown\] SyncRarid: unsupported content type text\/html/ },
    { type: "application/json", cause: /^\[unknown\] SyncRarid: the answer is not the service's JSON/ },
  ])("fails a pull answered 200 with an HTML page as $type, naming the call and the cause", async ({ type, cause }) => {
    await service.fail({ path: path("SyncRarid"), ...html, type });
    await expect(engine.runSyncCycle(alice)).rejects.toThrow(cause);
  });

  it("offline, leaves the next cycle to the online trigger", async () => {
    await changes.create();
    await service.fail({ path: path("CreateMemo"), code: "unavailable" });
    deps.isOnline = () => false;
    expect(await engine.runSyncCycle(alice)).toMatchObject({ failed: 1 });
    expect(armed).toBeUndefined();
  });
});

describe("resolveConflict", () => {
  it("without a base keeps the service's version and saves the local text as a tagged copy", async () => {
    const memo = await firstMemo();
    db.prepare("UPDATE memo SET sync_status='pending_create', base_update_time=0, base_content='', content='mine' WHERE name=?").run(
      memo.name,
    );
    const serviceMemo = await sync.getMemo(memo.name);
    expect(await resolveConflict(row(memo.name)!, serviceMemo, alice, "device-1")).toBe(true);
    expect(row(memo.name)).toMatchObject({ sync_status: "synced", content: serviceMemo.content });
    const copy = db.prepare("SELECT * FROM memo WHERE sync_status = 'pending_create'").get() as MemoRow;
    expect(copy.content).toBe(`mine\n\n#冲突副本\n\n[[${memo.name.slice("rarid/".length)}]]\n<!-- device:device-1 -->`);
  });

  it("merges again with the newest text when the user typed during the merge, never overwriting it", async () => {
    const memo = await firstMemo();
    const stale = { ...row(memo.name)!, content: "a\nold", base_content: "a\nold", base_update_time: 1 };
    db.prepare(
      "UPDATE memo SET content='a\nmine', base_content='a\nold', base_update_time=1, sync_status='dirty', local_update_time=local_update_time+5 WHERE name=?",
    ).run(memo.name);
    const serviceMemo = { ...(await sync.getMemo(memo.name)), content: "a\ntheirs" };
    expect(await resolveConflict(stale, serviceMemo, alice, "")).toBe(true);
    expect(row(memo.name)?.content).toBe(["a", CONFLICT_OPEN, "mine", "=======", "theirs", CONFLICT_CLOSE].join("\n"));
  });
});
