// Small builders shared by the mirror's tests.
import type { Memo } from "../content";
import { configureLocalMirror, resetLocalMirror, type LocalFiles } from "./environment";
import { openTestDatabase } from "./sqlite-test-backend";

// The mirror's writes that tests of other areas set their state up with.
export { createMemoLocally } from "./local-writes";
export { storeMemoLocally } from "./memo-store";

export const USER = "users/7";

/** Files kept in a map, by relative path. Like the shell's, a write into a missing folder fails. */
export function memoryFiles(): LocalFiles & { stored: Map<string, string>; folders: Set<string> } {
  const stored = new Map<string, string>();
  const folders = new Set<string>();
  return {
    stored,
    folders,
    read: async (path) => {
      const data = stored.get(path);
      if (data === undefined) throw new Error(`read: no such file: ${path}`);
      return data;
    },
    write: async (path, data) => {
      const folder = path.includes("/") ? path.slice(0, path.lastIndexOf("/")) : "";
      if (folder !== "" && !folders.has(folder)) throw new Error(`write: no such folder: ${folder}`);
      stored.set(path, data);
    },
    remove: async (path) => {
      if (!stored.delete(path)) throw new Error(`remove: no such file: ${path}`);
    },
    mkdir: async (path) => {
      const parts = path.split("/");
      for (let n = 1; n <= parts.length; n += 1) folders.add(parts.slice(0, n).join("/"));
    },
  };
}

/** A fresh database and a signed-in page inside the shell, online unless `state.online` turns false. */
export function freshMirror(online = true, user = USER) {
  resetLocalMirror();
  const db = openTestDatabase();
  const files = memoryFiles();
  const state = { online };
  configureLocalMirror({ currentUser: () => user, inShell: () => true, isOnline: () => state.online, files });
  return { db, files, state };
}

export function serviceMemo(id: string, fields: Partial<Memo> = {}): Memo {
  return {
    name: `rarid/${id}`,
    creator: USER,
    state: "NORMAL",
    content: `memo ${id}`,
    visibility: "PRIVATE",
    createTime: "2024-05-01T08:00:00Z",
    updateTime: "2024-05-01T09:00:00Z",
    displayTime: "2024-05-01T09:00:00Z",
    ...fields,
  };
}
