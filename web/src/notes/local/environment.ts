// What the mirror needs from the rest of the page: who is signed in, whether the network is up, the
// local files below the application's data folder, and the sync engine's hooks. The user is the
// session's signed-in user; the sync engine installs its parts with `configureLocalMirror`, and until
// then the sync hooks do nothing and the memo service is not connected.
import { isInShell, makeAppDataDir, readAppDataFile, removeAppDataFile, writeAppDataFile } from "../../frame/native";
import { isOnline } from "../../frame/platform/online";
import { signedInUserName } from "../../frame/session/signed-in-user";
import type { Memo } from "../content";
import type { MemoRow } from "./memo-row";
import { disconnectedMemoService, type MemoServiceCalls } from "./memo-service";

/** Files of the mirror, by paths relative to the application's data folder. */
export interface LocalFiles {
  /** The whole file as base64 text. */
  read(path: string): Promise<string>;
  /** Writes the whole file; `data` is base64 text. */
  write(path: string, data: string): Promise<void>;
  remove(path: string): Promise<void>;
  /** Makes the folder with its parents; an existing folder is fine. */
  mkdir(path: string): Promise<void>;
}

export interface LocalEnvironment {
  /** The signed-in user's resource name ("users/…"), or undefined. */
  currentUser(): string | undefined;
  inShell(): boolean;
  isOnline(): boolean;
  files: LocalFiles;
  /** Asks the sync engine for a cycle shortly after a local write. */
  scheduleSync(): void;
  /** Runs a service write counted as this page's own, for the list-refresh throttle. */
  selfWrite<T>(call: () => Promise<T>): Promise<T>;
  /** The note service's memo methods. */
  service: MemoServiceCalls;
  /** The sync engine's merge of a service record into a row with unsent local changes. */
  resolveConflict?(row: MemoRow, memo: Memo): Promise<void>;
}

const shellFiles: LocalFiles = {
  read: readAppDataFile,
  write: async (path, data) => {
    await writeAppDataFile(path, data);
  },
  remove: async (path) => {
    await removeAppDataFile(path);
  },
  mkdir: async (path) => {
    await makeAppDataDir(path);
  },
};

const defaults: LocalEnvironment = {
  currentUser: signedInUserName,
  inShell: isInShell,
  isOnline,
  files: shellFiles,
  scheduleSync: () => {},
  selfWrite: (call) => call(),
  service: disconnectedMemoService,
};

let current: LocalEnvironment = defaults;

export function configureLocalMirror(parts: Partial<LocalEnvironment>): void {
  current = { ...current, ...parts };
}

/** Back to the defaults (tests). */
export function resetLocalMirror(): void {
  current = defaults;
}

export function localEnv(): LocalEnvironment {
  return current;
}

/** The files below the application's data folder. */
export function localFiles(): LocalFiles {
  return current.files;
}

/** The user whose local rows are read and written, or none before one signs in. */
export function getLocalUserName(): string | undefined {
  return current.currentUser();
}

/** Local-first: the mirror is used exactly when the page runs inside the shell. */
export function isLocalFirst(): boolean {
  return current.inShell();
}

/** Offline local-first: inside the shell with no network. */
export function isOfflineLocalFirst(): boolean {
  return current.inShell() && !current.isOnline();
}
