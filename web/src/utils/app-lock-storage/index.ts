// Where the app lock's credential blob lives: inside the shell, the native credential file; in a
// plain browser, one record of the IndexedDB database "quilvane-app-lock".
import { appLockClear, appLockLoad, appLockSave, hasBridge } from "../../frame/native";

const DB_NAME = "quilvane-app-lock";
const STORE = "credential";
const RECORD_ID = "default";

function failure(error: DOMException | null, fallback: string): Error {
  return error ?? new Error(fallback);
}

function openDb(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(DB_NAME, 1);
    request.onupgradeneeded = () => {
      if (!request.result.objectStoreNames.contains(STORE)) request.result.createObjectStore(STORE, { keyPath: "id" });
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(failure(request.error, "IndexedDB open failed"));
  });
}

/** Runs one request in its own transaction and settles once the transaction has completed. */
async function run<T>(mode: IDBTransactionMode, body: (store: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const db = await openDb();
  try {
    return await new Promise<T>((resolve, reject) => {
      const tx = db.transaction(STORE, mode);
      const request = body(tx.objectStore(STORE));
      request.onerror = () => reject(failure(request.error, "IndexedDB request failed"));
      tx.oncomplete = () => resolve(request.result);
      tx.onerror = () => reject(failure(tx.error, "IndexedDB transaction failed"));
      tx.onabort = () => reject(failure(tx.error, "IndexedDB transaction failed"));
    });
  } finally {
    db.close();
  }
}

/** The stored blob's text, or null when none is stored. */
export async function loadBlob(): Promise<string | null> {
  if (hasBridge()) {
    const bytes = await appLockLoad();
    return bytes === null ? null : new TextDecoder().decode(bytes);
  }
  const record = await run<{ json?: unknown } | undefined>("readonly", (s) => s.get(RECORD_ID));
  return typeof record?.json === "string" ? record.json : null;
}

export async function saveBlob(text: string): Promise<void> {
  if (hasBridge()) {
    await appLockSave(new TextEncoder().encode(text));
    return;
  }
  await run("readwrite", (s) => s.put({ id: RECORD_ID, json: text }));
}

export async function clearBlob(): Promise<void> {
  if (hasBridge()) {
    await appLockClear();
    return;
  }
  await run("readwrite", (s) => s.delete(RECORD_ID));
}
