// Recordings not yet safely held by the service, kept in the web view's IndexedDB under their owner's
// key: the composer's draft key or the voice capture's key, whose recordings are kept one segment per
// record. Every operation opens its own connection, never rejects, and logs what went wrong.

export interface PendingFile {
  name: string;
  type: string;
  blob: Blob;
  voiceTranscript?: string;
  pendingTranscript?: true;
  voiceDurationSeconds?: number;
}

interface PendingRecord {
  key: string;
  files: PendingFile[];
  savedTs: number;
}

export const PENDING_DB_NAME = "quilvane-pending-recordings";
const STORE = "recordings";
const SEGMENT = "::seg::";
export const PENDING_MAX_AGE_MS = 604_800_000;
export const PENDING_MAX_BYTES = 52_428_800;

/** The key's owner key: the text before "::seg::", or the whole key. */
export function baseKeyOf(key: string): string {
  const at = key.indexOf(SEGMENT);
  return at < 0 ? key : key.slice(0, at);
}

let lastStamp = 0;

/** A segment key of the owner; stamps of one page strictly increase. */
export function segmentKey(owner: string, now = Date.now()): string {
  lastStamp = Math.max(now, lastStamp + 1);
  return `${owner}${SEGMENT}${lastStamp}`;
}

function openDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    if (typeof indexedDB === "undefined") return reject(new Error("indexedDB unavailable"));
    let failed = false;
    const request = indexedDB.open(PENDING_DB_NAME, 1);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE, { keyPath: "key" });
    };
    request.onsuccess = () => (failed ? request.result.close() : resolve(request.result));
    request.onerror = () => {
      failed = true;
      reject(request.error ?? new Error("indexedDB open failed"));
    };
    request.onblocked = () => {
      failed = true;
      reject(new Error("indexedDB open blocked by another connection"));
    };
  });
}

const done = (tx: IDBTransaction) =>
  new Promise<void>((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error ?? new Error("transaction failed"));
    tx.onabort = () => reject(tx.error ?? new Error("transaction aborted"));
  });

const answer = <T>(request: IDBRequest<T>) =>
  new Promise<T>((resolve, reject) => {
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error("request failed"));
  });

async function withDb<T>(work: (db: IDBDatabase) => Promise<T>): Promise<T> {
  const db = await openDb();
  try {
    return await work(db);
  } finally {
    db.close();
  }
}

async function readAll(db: IDBDatabase, range?: IDBKeyRange): Promise<PendingRecord[]> {
  const tx = db.transaction(STORE, "readonly");
  const records = await answer(tx.objectStore(STORE).getAll(range) as IDBRequest<PendingRecord[]>);
  await done(tx);
  return records;
}

async function write(db: IDBDatabase, puts: readonly PendingRecord[], deletes: readonly string[]): Promise<void> {
  const tx = db.transaction(STORE, "readwrite");
  const store = tx.objectStore(STORE);
  puts.forEach((record) => store.put(record));
  deletes.forEach((key) => store.delete(key));
  await done(tx);
}

const recordBytes = (record: PendingRecord) => record.files.reduce((sum, file) => sum + (file.blob?.size ?? 0), 0);

/** Evicts other owners' records, oldest first, until the store is within its size cap. */
async function enforceCap(db: IDBDatabase, written: string): Promise<void> {
  const records = await readAll(db);
  let total = records.reduce((sum, r) => sum + recordBytes(r), 0);
  if (total <= PENDING_MAX_BYTES) return;
  const base = baseKeyOf(written);
  const own = records.filter((r) => baseKeyOf(r.key) === base);
  if (own.reduce((sum, r) => sum + recordBytes(r), 0) > PENDING_MAX_BYTES)
    console.warn("pendingRecordingStore: 单条录音已超过 50MB 上限,仍保留");
  const evict: string[] = [];
  for (const record of records.filter((r) => baseKeyOf(r.key) !== base).sort((a, b) => a.savedTs - b.savedTs)) {
    if (total <= PENDING_MAX_BYTES) break;
    evict.push(record.key);
    total -= recordBytes(record);
  }
  if (evict.length > 0) await write(db, [], evict);
}

// Writes on one owner key run one after another; loads wait for them.
const chains = new Map<string, Promise<void>>();

function chained(owner: string, work: () => Promise<void>): Promise<void> {
  const previous = chains.get(owner) ?? Promise.resolve();
  const next = previous.then(work, work);
  chains.set(owner, next);
  void next.finally(() => {
    if (chains.get(owner) === next) chains.delete(owner);
  });
  return next;
}

const settled = (owner: string) => chains.get(owner) ?? Promise.resolve();

/** Every chain that is still running, for a flush. */
export const pendingChains = () => Promise.all([...chains.values()]).then(() => undefined);

function logged(what: string, work: () => Promise<void>): () => Promise<void> {
  return () => work().catch((error) => console.warn(`${what} failed`, error));
}

const segmentRange = (owner: string) => IDBKeyRange.bound(`${owner}${SEGMENT}`, `${owner}${SEGMENT}\uffff`);
const expired = (record: PendingRecord, now: number) => now - record.savedTs > PENDING_MAX_AGE_MS;

export function savePendingRecordings(owner: string, files: readonly PendingFile[]): Promise<void> {
  return chained(
    owner,
    logged("savePendingRecordings", () =>
      withDb(async (db) => {
        await write(db, [{ key: owner, files: [...files], savedTs: Date.now() }], []);
        await enforceCap(db, owner);
      }),
    ),
  );
}

export function clearPendingRecordings(owner: string): Promise<void> {
  return chained(
    owner,
    logged("clearPendingRecordings", () => withDb((db) => write(db, [], [owner]))),
  );
}

export async function loadPendingRecordings(owner: string): Promise<PendingFile[]> {
  await settled(owner);
  try {
    return await withDb(async (db) => {
      const tx = db.transaction(STORE, "readonly");
      const record = await answer(tx.objectStore(STORE).get(owner) as IDBRequest<PendingRecord | undefined>);
      await done(tx);
      if (!record) return [];
      if (expired(record, Date.now())) {
        await write(db, [], [owner]);
        return [];
      }
      return record.files;
    });
  } catch (error) {
    console.warn("loadPendingRecordings failed", error);
    return [];
  }
}

export function savePendingRecordingSegment(owner: string, file: PendingFile): Promise<void> {
  return chained(
    owner,
    logged("savePendingRecordingSegment", () =>
      withDb(async (db) => {
        const key = segmentKey(owner);
        await write(db, [{ key, files: [file], savedTs: Date.now() }], []);
        await enforceCap(db, key);
      }),
    ),
  );
}

/** The owner's record followed by its segments in key order. */
async function ownerRecords(db: IDBDatabase, owner: string): Promise<PendingRecord[]> {
  const tx = db.transaction(STORE, "readonly");
  const store = tx.objectStore(STORE);
  const [own, segments] = await Promise.all([
    answer(store.get(owner) as IDBRequest<PendingRecord | undefined>),
    answer(store.getAll(segmentRange(owner)) as IDBRequest<PendingRecord[]>),
  ]);
  await done(tx);
  return [...(own ? [own] : []), ...segments];
}

export function clearPendingRecordingSegments(owner: string): Promise<void> {
  return chained(
    owner,
    logged("clearPendingRecordingSegments", () =>
      withDb(async (db) => {
        const tx = db.transaction(STORE, "readwrite");
        tx.objectStore(STORE).delete(owner);
        tx.objectStore(STORE).delete(segmentRange(owner));
        await done(tx);
      }),
    ),
  );
}

/** Sets the pending flag on the files from `from` on (flag true), or clears it on those in [from, to). */
export function writePendingMarks(owner: string, from: number, to: number | undefined, flag: boolean): Promise<void> {
  return chained(
    owner,
    logged("writePendingMarks", () =>
      withDb(async (db) => {
        const changed: PendingRecord[] = [];
        let position = 0;
        for (const record of await ownerRecords(db, owner)) {
          let touched = false;
          const files = record.files.map((file) => {
            const at = position++;
            if (at < from || (to !== undefined && at >= to)) return file;
            if (flag && !file.pendingTranscript) {
              touched = true;
              return { ...file, pendingTranscript: true as const };
            }
            if (!flag && "pendingTranscript" in file) {
              touched = true;
              const { pendingTranscript: _dropped, ...rest } = file;
              return rest;
            }
            return file;
          });
          if (touched) changed.push({ ...record, files });
        }
        if (changed.length > 0) await write(db, changed, []);
      }),
    ),
  );
}

export async function loadPendingRecordingSegments(owner: string): Promise<PendingFile[]> {
  await settled(owner);
  try {
    return await withDb(async (db) => {
      const now = Date.now();
      const records = await ownerRecords(db, owner);
      const old = records.filter((r) => expired(r, now)).map((r) => r.key);
      if (old.length > 0) await write(db, [], old);
      return records.filter((r) => !expired(r, now)).flatMap((r) => r.files);
    });
  } catch (error) {
    console.warn("loadPendingRecordingSegments failed", error);
    return [];
  }
}
