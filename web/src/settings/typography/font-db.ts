// The font database of the web view: "quilvane-fonts", the font files by key and their details.
// It is opened for each operation and closed afterwards.

export interface FontMeta {
  size: number;
  imported?: true;
  label?: string;
}

const NAME = "quilvane-fonts";
const FILES = "files";
const META = "meta";

function open(): Promise<IDBDatabase> {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open(NAME, 1);
    request.onupgradeneeded = () => {
      const db = request.result;
      if (!db.objectStoreNames.contains(FILES)) db.createObjectStore(FILES);
      if (!db.objectStoreNames.contains(META)) db.createObjectStore(META);
    };
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error ?? new Error("font store: cannot open"));
  });
}

async function run<T>(
  mode: IDBTransactionMode,
  work: (files: IDBObjectStore, meta: IDBObjectStore) => IDBRequest<T> | void,
): Promise<T | undefined> {
  const db = await open();
  try {
    return await new Promise<T | undefined>((resolve, reject) => {
      const tx = db.transaction([FILES, META], mode);
      const request = work(tx.objectStore(FILES), tx.objectStore(META));
      tx.oncomplete = () => resolve(request ? request.result : undefined);
      tx.onerror = () => reject(tx.error ?? new Error("font store: transaction failed"));
      tx.onabort = () => reject(tx.error ?? new Error("font store: transaction aborted"));
    });
  } finally {
    db.close();
  }
}

export async function storedFontKeys(): Promise<string[]> {
  const keys = await run("readonly", (files) => files.getAllKeys());
  return (keys ?? []).map(String);
}

export async function readFont(key: string): Promise<{ blob?: Blob; meta?: FontMeta }> {
  let blob: IDBRequest<Blob | undefined> | undefined;
  let meta: IDBRequest<FontMeta | undefined> | undefined;
  await run("readonly", (files, metas) => {
    blob = files.get(key);
    meta = metas.get(key);
  });
  return { blob: blob?.result, meta: meta?.result };
}

export async function writeFont(key: string, blob: Blob, meta: FontMeta): Promise<void> {
  await run("readwrite", (files, metas) => {
    files.put(blob, key);
    metas.put(meta, key);
  });
}

export async function removeFont(key: string): Promise<void> {
  await run("readwrite", (files, metas) => {
    files.delete(key);
    metas.delete(key);
  });
}
