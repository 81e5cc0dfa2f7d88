// The first download of 10,000 memo records and an incremental cycle with 100 changed records, from
// the service double on loopback into a real SQLite mirror, each beside the bare service calls that
// fetch the same records (the summary prints the ratio).
import { afterAll, bench, describe } from "vitest";
import { startService, testUsers } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, State } from "../api";
import { configureLocalMirror, resetLocalMirror } from "../local/environment";
import { openTestDatabase } from "../local/sqlite-test-backend";
import { memoryFiles } from "../local/test-fixtures";
import { createSyncEngine } from "./engine";
import { createFirstDownload } from "./first-download";
import { createSyncService } from "./sync-service";

const RECORDS = 10_000;
const CHANGED = 100;
const alice = testUsers.alice.name;

const service = await startService();
await service.reset({ fixture: "empty" });
await service.seed({
  users: [{ username: "alice", password: testUsers.alice.password }],
  rarid: Array.from({ length: RECORDS }, (_, n) => ({ creator: "alice", content: `memo ${n}\n#bench line two` })),
});
const token = await service.signIn("alice", testUsers.alice.password);
const clients = createServiceClients(
  createServiceTransport({
    baseUrl: service.url,
    fetch: globalThis.fetch,
    interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))],
  }),
);
const sync = createSyncService(clients.memoServiceClient);
afterAll(() => service.stop());

function freshMirror() {
  resetLocalMirror();
  const db = openTestDatabase();
  configureLocalMirror({ currentUser: () => alice, inShell: () => true, isOnline: () => true, files: memoryFiles() });
  return db;
}

const firstDownload = () =>
  createFirstDownload({
    service: sync,
    isOnline: () => true,
    memoLists: () => {},
    backfillReadingRelations: async () => 0,
    recordLastSyncAt: async () => {},
  });

const engine = () =>
  createSyncEngine({
    service: sync,
    isLocalFirst: () => true,
    isOnline: () => true,
    signedInUser: () => alice,
    deviceId: async () => "",
    pushTemplateQueue: async () => ({ pushed: 0, changed: false, conflict: false, newlyConflicted: false }),
    onTemplateConflict: () => {},
    attachmentPhase: async () => ({ uploaded: 0, failed: 0, deleted: 0, deleteFailed: 0, relinked: 0 }),
    reconcileDeletedRarid: async () => 0,
    backfillReadingRelations: async () => 0,
    caches: { templateLists: () => {}, memoLists: () => {}, afterChanges: () => {} },
    now: () => Date.now(),
  });

const once = { iterations: 3, time: 0, warmupIterations: 0, warmupTime: 0 };

describe(`first download of ${RECORDS} memo records`, () => {
  bench(
    "bare listing of the same records",
    async () => {
      let pageToken = "";
      do pageToken = (await clients.memoServiceClient.listRarid({ pageSize: 200, pageToken, state: State.NORMAL, orderBy: "update_time asc" })).nextPageToken;
      while (pageToken !== "");
    },
    once,
  );
  bench(
    "initialSync into the mirror",
    async () => {
      freshMirror();
      await firstDownload().initialSync(alice);
    },
    once,
  );
});

describe(`incremental cycle with ${CHANGED} changed memo records`, async () => {
  freshMirror();
  await firstDownload().initialSync(alice);
  const cycleEngine = engine();
  await cycleEngine.runSyncCycle(alice);
  const names = (await clients.memoServiceClient.listRarid({ pageSize: CHANGED, orderBy: "update_time desc" })).rarid.map((m) => m.name);
  let round = 0;
  const changeOnService = async () => {
    round += 1;
    for (const name of names)
      await clients.memoServiceClient.updateMemo({ memo: { name, content: `changed ${round}` }, updateMask: { paths: ["content"] } });
  };

  bench(
    "bare SyncRarid page of the same records",
    async () => void (await clients.memoServiceClient.syncRarid({ cursor: "", pageSize: CHANGED })),
    once,
  );
  bench("runSyncCycle", async () => void (await cycleEngine.runSyncCycle(alice)), { ...once, setup: changeOnService, beforeEach: changeOnService } as typeof once);
});
