import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type Database from "better-sqlite3";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, State, type ServiceClients } from "../../frame/service/api";
import { configureLocalMirror, resetLocalMirror } from "../local/environment";
import { getSyncState } from "../local/memo-store";
import { openTestDatabase } from "../local/sqlite-test-backend";
import { memoryFiles } from "../local/test-fixtures";
import { getDeviceId } from "./device-id";
import { createFirstDownload, type FirstDownloadDeps } from "./first-download";
import { backfillReadingRelations, type ReadingRelationsDeps } from "./reading-relations";
import { createReconciler } from "./reconcile";
import { createSyncService, type SyncService } from "./sync-service";

const alice = testUsers.alice.name;
let service: ServiceHandle;
let token: string;
let clients: ServiceClients;
let db: Database.Database;
let sync: SyncService;
let deps: FirstDownloadDeps;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset();
  token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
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
    isOnline: () => true,
    memoLists: vi.fn(),
    backfillReadingRelations: vi.fn(async () => 0),
    recordLastSyncAt: vi.fn(async () => {}),
  };
  vi.restoreAllMocks();
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "info").mockImplementation(() => {});
});

const names = () => (db.prepare("SELECT name FROM memo ORDER BY name").all() as { name: string }[]).map((r) => r.name);
const serviceNames = async () => {
  const normal = await clients.memoServiceClient.listRarid({ pageSize: 1000, state: State.NORMAL });
  const archived = await clients.memoServiceClient.listRarid({ pageSize: 1000, state: State.ARCHIVED });
  return [...normal.rarid, ...archived.rarid].map((m) => m.name).sort();
};

describe("initialSync", () => {
  it("downloads every memo once, tells its listeners, and does not run again", async () => {
    await clients.memoServiceClient.updateMemo({
      memo: { name: "rarid/alice-first", state: State.ARCHIVED },
      updateMask: { paths: ["state"] },
    });
    const download = createFirstDownload(deps);
    const heard: [boolean, number][] = [];
    download.subscribeInitialSync((running, stored) => heard.push([running, stored]));
    expect(await download.initialSync(alice)).toBe(true);
    expect(names()).toEqual(await serviceNames());
    expect(names()).toContain("rarid/alice-first");
    expect(heard[0]).toEqual([false, 0]);
    expect(heard.at(-1)?.[0]).toBe(false);
    expect(heard.some(([running, stored]) => running && stored > 0)).toBe(true);
    expect(deps.memoLists).toHaveBeenCalled();
    expect(await getSyncState(`initial_sync_done:${alice}`)).toBe("1");
    expect(await getSyncState(`last_pull_cursor:${alice}`)).not.toBe("");
    expect(deps.recordLastSyncAt).toHaveBeenCalledWith(alice);
    expect(await getDeviceId(alice)).toMatch(/^[0-9a-f-]{36}$/);

    const list = vi.spyOn(sync, "listRarid");
    expect(await download.initialSync(alice)).toBe(false);
    expect(list).not.toHaveBeenCalled();
  });

  it("downloads comments only for rarid that have some", async () => {
    await clients.memoServiceClient.createMemoComment({ name: "rarid/alice-first", comment: { content: "a comment" } });
    const comments = vi.spyOn(sync, "listMemoComments");
    expect(await createFirstDownload(deps).initialSync(alice)).toBe(true);
    expect(comments.mock.calls.map((c) => c[0])).toEqual(["rarid/alice-first"]);
    expect(db.prepare("SELECT parent FROM memo WHERE content = 'a comment'").get()).toEqual({ parent: "rarid/alice-first" });
  });

  it("a page that fails while the previous one is stored fails the download after that page, unfinished", async () => {
    await service.seed({ rarid: Array.from({ length: 250 }, (_, n) => ({ creator: "alice", content: `paged ${n}` })) });
    const broken = new Error("page two failed");
    deps.service = { ...sync, listRarid: async (r) => (r.pageToken ? Promise.reject(broken) : sync.listRarid(r)) };
    await expect(createFirstDownload(deps).initialSync(alice)).rejects.toBe(broken);
    expect(names()).toHaveLength(200);
    expect(await getSyncState(`initial_sync_done:${alice}`)).toBe("");
  });

  it("a page that cannot be stored fails the download, and the page asked for next fails unheard", async () => {
    await service.seed({ rarid: Array.from({ length: 250 }, (_, n) => ({ creator: "alice", content: `paged ${n}` })) });
    let nextFailed: () => void = () => {};
    const failedLater = new Promise<void>((resolve) => (nextFailed = resolve));
    deps.service = {
      ...sync,
      listRarid: async (r) => {
        if (r.pageToken) return new Promise((_, reject) => setTimeout(() => (reject(new Error("page two failed")), nextFailed()), 20));
        const page = await sync.listRarid(r);
        return { ...page, rarid: [{ ...page.rarid[0], creator: "" }, ...page.rarid.slice(1)] };
      },
    };
    await expect(createFirstDownload(deps).initialSync(alice)).rejects.toThrow("Cannot store a memo without a creator");
    await failedLater;
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(await getSyncState(`initial_sync_done:${alice}`)).toBe("");
  });

  it("does not run offline, and a failed relation pull does not fail it", async () => {
    deps.isOnline = () => false;
    expect(await createFirstDownload(deps).initialSync(alice)).toBe(false);
    deps.isOnline = () => true;
    deps.backfillReadingRelations = async () => Promise.reject(new Error("reading-ai relations-sync?since=0: 500"));
    expect(await createFirstDownload(deps).initialSync(alice)).toBe(true);
    expect(console.warn).toHaveBeenCalledWith(
      "[offline] initialSync reading_relation pull failed, will retry on next cycle",
      expect.any(Error),
    );
  });
});

describe("reconcileDeletedRarid", () => {
  const reconcile = (service: Pick<SyncService, "listRarid" | "getMemo"> = sync) =>
    createReconciler({ service, isOnline: () => true, now: () => Date.now() }).reconcileDeletedRarid(alice, alice);

  beforeEach(async () => {
    await createFirstDownload(deps).initialSync(alice);
  });

  it("removes only rows the service confirms gone, never collections, and keeps those a listing missed", async () => {
    const [gone, missed] = names();
    await clients.memoServiceClient.deleteMemo({ name: gone });
    db.prepare(
      "INSERT INTO memo (name, creator, content, payload, sync_status) VALUES ('rarid/local-collection', ?, 'c', '{\"collection\":true}', 'synced')",
    ).run(alice);
    const leaky = {
      ...sync,
      listRarid: async (r: Parameters<SyncService["listRarid"]>[0]) => {
        const page = await sync.listRarid(r);
        return { ...page, rarid: page.rarid.filter((m) => m.name !== missed) };
      },
    };
    expect(await reconcile(leaky)).toBe(1);
    expect(names()).not.toContain(gone);
    expect(names()).toEqual(expect.arrayContaining([missed, "rarid/local-collection"]));
    expect(await getSyncState(`reconcile_version:${alice}`)).toBe("1");
  });

  it("an empty listing removes nothing, and a day must pass before the next run", async () => {
    const before = names();
    expect(await reconcile({ ...sync, listRarid: async () => ({ rarid: [], nextPageToken: "" }) })).toBe(0);
    expect(names()).toEqual(before);
    expect(console.warn).toHaveBeenCalledWith("[sync] 对账拿到空的服务端集合，跳过（不删任何本地行）");
    const list = vi.spyOn(sync, "listRarid");
    expect(await reconcile()).toBe(0);
    expect(list).not.toHaveBeenCalled();
  });

  it("a batch whose confirmation fails removes nothing", async () => {
    const [gone] = names();
    await clients.memoServiceClient.deleteMemo({ name: gone });
    await service.fail({ path: "/lumbrel.api.v1.MemoService/GetMemo", code: "unavailable" });
    expect(await reconcile()).toBe(0);
    expect(names()).toContain(gone);
    expect(console.warn).toHaveBeenCalledWith("[sync] 对账批量确认失败，这一批先不删", 1);
  });
});

describe("backfillReadingRelations", () => {
  it("stores the relations since the cursor and moves the cursor", async () => {
    await service.seed({
      readingRelations: [{ memo: "rarid/alice-first", related: "rarid/x", kind: "echo", crossBook: true, updatedTs: 50 }],
    });
    const fetch = vi.fn(globalThis.fetch);
    const relationDeps: ReadingRelationsDeps = {
      baseUrl: service.url,
      fetch,
      headers: () => ({ Authorization: `Bearer ${token}` }),
      isLocalFirst: () => true,
      isOnline: () => true,
    };
    expect(await backfillReadingRelations(alice, relationDeps)).toBe(1);
    expect(db.prepare("SELECT * FROM reading_relation").all()).toEqual([
      {
        memo: "rarid/alice-first",
        related: "rarid/x",
        kind: "echo",
        cross_book: 1,
        reason: "",
        source: "ai",
        status: "pending",
        line_hash: "",
        updated_ts: 50,
      },
    ]);
    expect(await backfillReadingRelations(alice, relationDeps)).toBe(0);
    expect(String(fetch.mock.calls[1][0])).toMatch(/relations-sync\?since=50$/);
    relationDeps.headers = () => ({});
    await expect(backfillReadingRelations(alice, relationDeps)).rejects.toThrow("reading-ai relations-sync?since=50: 401");
  });
});
