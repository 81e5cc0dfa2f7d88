// The first download of 10,000 memo records and an incremental cycle with 100 changed records, from
// the service double on loopback into a real SQLite mirror, each beside the bare service calls that
// fetch the same records. The end prints the means, their ratio, and the longest stretch the
// client's event loop was blocked (the page's main thread: it must stay under 50 ms).
import { monitorEventLoopDelay } from "node:perf_hooks";
import { afterAll, bench, describe } from "vitest";
import { startService, testUsers } from "../../../../tests/service/harness.mjs";
import { createServiceClients, createServiceTransport, State } from "../../frame/service/api";
import { setSqlBackend, type Row, type SqlBackend, type SqlValue } from "../local/db";
import { configureLocalMirror, resetLocalMirror } from "../local/environment";
import { openTestDatabase } from "../local/sqlite-test-backend";
import { memoryFiles } from "../local/test-fixtures";
import { attachmentSync } from "./attachment-slot";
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

/** Time spent in the service's calls of the cycle: the double's share of it (the cycle awaits them one by one). */
let serviceMs = 0;
const timedSync = Object.fromEntries(
  Object.entries(sync).map(([name, call]) => [
    name,
    async (...args: unknown[]) => {
      const start = performance.now();
      try {
        return await (call as (...a: unknown[]) => Promise<unknown>)(...args);
      } finally {
        serviceMs += performance.now() - start;
      }
    },
  ]),
) as unknown as typeof sync;

/** Per measured step: the durations of its runs and the longest blocked stretch of the event loop, in ms. */
const figures = new Map<string, { runs: number[]; blocked: number; service: number }>();
async function measured(step: string, run: () => Promise<unknown>): Promise<void> {
  const figure = figures.get(step) ?? { runs: [], blocked: 0, service: 0 };
  figures.set(step, figure);
  const loop = monitorEventLoopDelay({ resolution: 1 });
  loop.enable();
  const [start, waited] = [performance.now(), serviceMs];
  await run();
  figure.runs.push(performance.now() - start);
  figure.service += serviceMs - waited;
  loop.disable();
  figure.blocked = Math.max(figure.blocked, loop.max / 1e6);
}
const mean = (step: string) => {
  const runs = figures.get(step)?.runs ?? [];
  return runs.reduce((a, b) => a + b, 0) / Math.max(1, runs.length);
};
function report(what: string, client: string, bare: string, targetMs: number): void {
  const [c, b] = [mean(client), mean(bare)];
  console.log(
    `${what}: ${client} ${c.toFixed(0)} ms (target ${targetMs} ms), ${bare} ${b.toFixed(0)} ms, ratio ${(c / b).toFixed(2)}; ` +
      `longest blocked stretch of the client ${figures.get(client)?.blocked.toFixed(1)} ms (limit 50 ms)`,
  );
}

afterAll(() => {
  report(`first download of ${RECORDS}`, "initialSync", "service calls alone", 5000);
  report(`cycle with ${CHANGED} changed`, "runSyncCycle", "SyncRarid page alone", 300);
  const cycle = figures.get("runSyncCycle");
  if (cycle) console.log(`cycle: ${(cycle.service / cycle.runs.length).toFixed(0)} ms of it in the service's calls (the double's share)`);
  return service.stop();
});

/**
 * The shell's SQL plugin answers each statement over IPC, in a later task of the page; so does this
 * backend, so that the blocked stretches measured here are the client's own, one statement at most.
 */
function answeringLater(db: ReturnType<typeof openTestDatabase>): SqlBackend {
  const later = <T>(work: () => T) =>
    new Promise<T>((resolve, reject) =>
      setImmediate(() => {
        try {
          resolve(work());
        } catch (error) {
          reject(error);
        }
      }),
    );
  return {
    load: async (url) => url,
    execute: (_db, query, values: SqlValue[]) =>
      later(() => {
        const r = db.prepare(query).run(...values);
        return [r.changes, Number(r.lastInsertRowid)] as [number, number];
      }),
    select: (_db, query, values: SqlValue[]) => later(() => db.prepare(query).all(...values) as Row[]),
  };
}

function freshMirror() {
  resetLocalMirror();
  const db = openTestDatabase();
  setSqlBackend(answeringLater(db));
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
    service: timedSync,
    isLocalFirst: () => true,
    isOnline: () => true,
    signedInUser: () => alice,
    deviceId: async () => "",
    pushTemplateQueue: async () => ({ pushed: 0, changed: false, conflict: false, newlyConflicted: false }),
    onTemplateConflict: () => {},
    attachments: attachmentSync,
    reconcileDeletedRarid: async () => 0,
    backfillReadingRelations: async () => 0,
    caches: { templateLists: () => {}, memoLists: () => {}, afterChanges: () => {} },
    now: () => Date.now(),
    retry: { timers: globalThis, run: () => {} },
  });

const once = { iterations: 3, time: 0, warmupIterations: 0, warmupTime: 0 };

describe(`first download of ${RECORDS} memo records`, () => {
  // Every call the first download makes: the four listing passes and the tombstone pass.
  const passes = [{}, { onlyCollections: true }, { filter: "has_article" }, { state: State.ARCHIVED }];
  bench(
    "the download's service calls alone",
    () =>
      measured("service calls alone", async () => {
        for (const pass of passes) {
          let pageToken = "";
          do
            pageToken = (
              await clients.memoServiceClient.listRarid({
                state: State.NORMAL,
                ...pass,
                pageSize: 200,
                pageToken,
                orderBy: "update_time asc",
              })
            ).nextPageToken;
          while (pageToken !== "");
        }
        let cursor = "";
        do cursor = (await clients.memoServiceClient.syncRarid({ cursor, pageSize: 200 })).nextCursor;
        while (cursor !== "");
      }),
    once,
  );
  bench(
    "initialSync into the mirror",
    () => {
      freshMirror();
      return measured("initialSync", () => firstDownload().initialSync(alice));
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
    () => measured("SyncRarid page alone", () => clients.memoServiceClient.syncRarid({ cursor: "", pageSize: CHANGED })),
    once,
  );
  bench("runSyncCycle", () => measured("runSyncCycle", () => cycleEngine.runSyncCycle(alice)), {
    ...once,
    setup: changeOnService,
    beforeEach: changeOnService,
  } as typeof once);
});
