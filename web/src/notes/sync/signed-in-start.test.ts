import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import type Database from "better-sqlite3";
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { registerSyncStarter, runMenuAction } from "../../frame/menu";
import { createServiceClients, createServiceTransport, type ServiceClients } from "../../frame/service/api";
import { configureLocalMirror, resetLocalMirror } from "../local/environment";
import { getSyncState, syncStateKey } from "../local/memo-store";
import { openTestDatabase } from "../local/sqlite-test-backend";
import { memoryFiles } from "../local/test-fixtures";
import { getDeviceId } from "./device-id";
import { attachmentSync } from "./attachment-slot";
import { createSyncEngine } from "./engine";
import { createFirstDownload } from "./first-download";
import { createSignedInSync, FIRST_CYCLE_DELAY_MS, type SignedInSyncDeps } from "./signed-in-start";
import { createSyncService } from "./sync-service";
import { createSyncTriggers, type SyncTriggers } from "./triggers";

const alice = testUsers.alice.name;
let service: ServiceHandle;
let token: string;
let clients: ServiceClients;
let db: Database.Database;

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
  vi.spyOn(console, "warn").mockImplementation(() => {});
  vi.spyOn(console, "info").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

/** The page's synchronisation on the double: a real engine, triggers and first download. */
function page(inShell = true) {
  const sync = createSyncService(clients.memoServiceClient);
  const caches = { templateLists: vi.fn(), memoLists: vi.fn(), afterChanges: vi.fn() };
  const engine = createSyncEngine({
    service: sync,
    isLocalFirst: () => inShell,
    isOnline: () => true,
    signedInUser: () => alice,
    deviceId: getDeviceId,
    pushTemplateQueue: async () => ({ pushed: 0, changed: false, conflict: false, newlyConflicted: false }),
    onTemplateConflict: () => {},
    attachments: attachmentSync,
    reconcileDeletedRarid: async () => 0,
    backfillReadingRelations: async () => 0,
    caches,
    now: () => Date.now(),
    retry: { timers: globalThis, run: () => triggers.scheduleSync(0) },
  });
  const runCycle = vi.fn((user: string) => engine.runSyncCycle(user));
  const triggers: SyncTriggers = createSyncTriggers({
    isLocalFirst: () => inShell,
    isOnline: () => true,
    isVisible: () => true,
    runCycle,
    doorbell: { baseUrl: service.url, fetch: globalThis.fetch, accessToken: () => token, refreshAccessToken: async () => {} },
    invalidateLists: () => {},
    now: () => Date.now(),
    window: new EventTarget(),
    document: new EventTarget(),
  });
  const firstDownload = createFirstDownload({
    service: sync,
    isOnline: () => true,
    memoLists: () => {},
    backfillReadingRelations: async () => 0,
    recordLastSyncAt: engine.recordLastSyncAt,
  });
  const deps: SignedInSyncDeps = {
    inShell: () => inShell,
    triggers,
    getDeviceId,
    initialSync: vi.fn(firstDownload.initialSync),
    askedForUserEarly: () => false,
    invalidateMemoLists: vi.fn(),
    registerSyncStarter: vi.fn(),
  };
  return { deps, triggers, runCycle };
}

const rowContent = (name: string) =>
  (db.prepare("SELECT content FROM memo WHERE name = ?").get(name) as { content: string } | undefined)?.content;
const rowCount = () => (db.prepare("SELECT COUNT(*) AS n FROM memo").get() as { n: number }).n;

describe("the signed-in start of the main window", () => {
  it(
    "downloads the user's rarid with a device id, cycles 800 ms later, follows the doorbell, and stops on sign-out",
    { timeout: 20_000 },
    async () => {
      const { deps, triggers, runCycle } = page();
      const stop = createSignedInSync(deps)(alice);
      await vi.waitFor(async () => expect(await getSyncState(syncStateKey("initial_sync_done", alice))).toBe("1"), { timeout: 5000 });
      expect(rowCount()).toBeGreaterThan(0);
      expect(await getSyncState(syncStateKey("device_id", alice))).toMatch(/^[0-9a-f-]{36}$/);
      await vi.waitFor(() => expect(deps.invalidateMemoLists).toHaveBeenCalled(), { timeout: 5000 });
      expect(runCycle).not.toHaveBeenCalled();
      await vi.waitFor(() => expect(runCycle).toHaveBeenCalledWith(alice), { timeout: FIRST_CYCLE_DELAY_MS + 2000 });
      await vi.waitFor(() => expect(triggers.doorbellLiveness()).toBeGreaterThan(0), { timeout: 3000 });

      const [memo] = (await clients.memoServiceClient.listRarid({ pageSize: 1 })).rarid;
      await clients.memoServiceClient.updateMemo({
        memo: { ...memo, content: "changed on the service" },
        updateMask: create(FieldMaskSchema, { paths: ["content"] }),
      });
      // The poll runs every 12 s: only the doorbell brings the change this soon, even on a busy machine.
      await vi.waitFor(() => expect(rowContent(memo.name)).toBe("changed on the service"), { timeout: 3000 });

      stop();
      expect(triggers.doorbellLiveness()).toBe(0);
      const cycles = runCycle.mock.calls.length;
      triggers.scheduleSync(0);
      await new Promise((r) => setTimeout(r, 50));
      expect(runCycle).toHaveBeenCalledTimes(cycles);
    },
  );

  it("logs a failed first download, counts it as a change, and still asks for the first cycle", async () => {
    const { deps, triggers } = page();
    const schedule = vi.spyOn(triggers, "scheduleSync");
    await service.fail({ path: "/lumbrel.api.v1.MemoService/ListRarid", code: "unavailable" });
    const stop = createSignedInSync(deps)(alice);
    await vi.waitFor(() => expect(schedule).toHaveBeenCalledWith(FIRST_CYCLE_DELAY_MS), { timeout: 5000 });
    expect(console.warn).toHaveBeenCalledWith("[offline] initialSync failed, will retry on next launch", expect.anything());
    expect(deps.invalidateMemoLists).toHaveBeenCalled();
    expect(await getSyncState(syncStateKey("initial_sync_done", alice))).toBe("");
    stop();
  });

  it("runs the first download once per page, and makes the lists stale when the mirror was asked for its user too early", async () => {
    const { deps, triggers } = page();
    const schedule = vi.spyOn(triggers, "scheduleSync");
    const start = createSignedInSync(deps);
    start(alice)();
    await vi.waitFor(() => expect(deps.initialSync).toHaveBeenCalledTimes(1), { timeout: 5000 });
    let early = false;
    deps.askedForUserEarly = () => early;
    const lists = vi.mocked(deps.invalidateMemoLists);
    await vi.waitFor(() => expect(lists).toHaveBeenCalledTimes(1), { timeout: 5000 });
    // Signed out before the download ended: no first cycle for a user who left.
    expect(schedule).not.toHaveBeenCalled();

    const stop = start(alice);
    await vi.waitFor(() => expect(schedule).toHaveBeenCalledTimes(1), { timeout: 5000 });
    expect(deps.initialSync).toHaveBeenCalledTimes(1);
    expect(lists).toHaveBeenCalledTimes(1);
    stop();

    early = true;
    const again = start(alice);
    await vi.waitFor(() => expect(lists).toHaveBeenCalledTimes(2), { timeout: 5000 });
    again();
  });

  it('"Sync now" starts a cycle at once while signed in, and nothing after the sign-out', async () => {
    const { deps, triggers, runCycle } = page();
    deps.registerSyncStarter = registerSyncStarter;
    const schedule = vi.spyOn(triggers, "scheduleSync");
    const stop = createSignedInSync(deps)(alice);
    runMenuAction("sync-now");
    expect(schedule).toHaveBeenCalledWith(0);
    await vi.waitFor(() => expect(runCycle).toHaveBeenCalledWith(alice), { timeout: 5000 });
    stop();
    schedule.mockClear();
    runMenuAction("sync-now");
    expect(schedule).not.toHaveBeenCalled();
  });

  it("outside the shell only installs the triggers: no sync user, no download", async () => {
    const { deps, triggers } = page(false);
    const install = vi.spyOn(triggers, "installSyncTriggers");
    const setUser = vi.spyOn(triggers, "setSyncUserName");
    const stop = createSignedInSync(deps)(alice);
    expect(install).toHaveBeenCalledTimes(1);
    expect(setUser).not.toHaveBeenCalled();
    expect(deps.initialSync).not.toHaveBeenCalled();
    expect(triggers.canManualSync()).toBe(false);
    stop();
    expect(setUser).toHaveBeenCalledWith("");
  });
});
