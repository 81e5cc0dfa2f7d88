// The composer's unsaved texts, one draft per composer (user, parent memo or place, memo), kept in
// the web view's local storage. A save waits 100 ms so that typing writes once per pause; a quit,
// a reload or a hidden page writes every waiting save at once.
import { registerFlushHandler } from "../../frame/platform";
import { readStoredJson, removeStored, writeStored } from "../../kit";

export const DRAFT_SAVE_DELAY_MS = 100;
const STORAGE_PREFIX = "quilvane.memo-draft:";

export interface Draft {
  content: string;
  /** The memo's text when the draft was written (for a draft of an existing memo). */
  baseContent?: string;
  savedAt: number;
}

export interface DraftSaveOptions {
  /** The draft edits an existing memo, so a blank text is a real change and is kept. */
  blankExisting?: boolean;
  /** The memo's stored text: a draft equal to it holds nothing unsaved and is removed. */
  baseContent?: string;
}

interface Waiting {
  content: string;
  options: DraftSaveOptions;
  timer: ReturnType<typeof setTimeout>;
}

const waiting = new Map<string, Waiting>();
const versions = new Map<string, number>();
let nextVersion = 1;
let flushInstalled = false;

function installFlush(): void {
  if (flushInstalled) return;
  flushInstalled = true;
  registerFlushHandler(flush);
  if (typeof window === "undefined") return;
  window.addEventListener("pagehide", flush);
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") flush();
  });
}

function write(key: string, content: string, options: DraftSaveOptions): void {
  const same = options.baseContent !== undefined && content === options.baseContent;
  const emptyNew = content.trim() === "" && !options.blankExisting;
  if (same || emptyNew) {
    removeStored(STORAGE_PREFIX + key);
    return;
  }
  const draft: Draft = { content, savedAt: Date.now() };
  if (options.baseContent !== undefined) draft.baseContent = options.baseContent;
  writeStored(STORAGE_PREFIX + key, JSON.stringify(draft));
}

function writeWaiting(key: string): void {
  const entry = waiting.get(key);
  if (!entry) return;
  clearTimeout(entry.timer);
  waiting.delete(key);
  write(key, entry.content, entry.options);
}

/** The draft key of a composer: the user, the parent memo (or the composer's place) and the memo. */
function key(user: string | undefined, parent: string | undefined, memo: string | undefined): string {
  return [user || "guest", parent || "root", memo || "new"].join("|");
}

/** Schedules the draft's write (replacing a waiting one of the same key); answers the draft's version. */
function save(draftKey: string, content: string, options: DraftSaveOptions = {}): number {
  installFlush();
  const previous = waiting.get(draftKey);
  if (previous) clearTimeout(previous.timer);
  const timer = setTimeout(() => writeWaiting(draftKey), DRAFT_SAVE_DELAY_MS);
  waiting.set(draftKey, { content, options, timer });
  const version = nextVersion++;
  versions.set(draftKey, version);
  return version;
}

/** Writes every waiting save now. */
function flush(): void {
  for (const draftKey of [...waiting.keys()]) writeWaiting(draftKey);
}

/** The stored draft (a waiting save counts), or none. */
function load(draftKey: string): Draft | undefined {
  const entry = waiting.get(draftKey);
  if (entry) writeWaiting(draftKey);
  const value = readStoredJson(STORAGE_PREFIX + draftKey);
  if (!value || typeof value !== "object") return undefined;
  const { content, baseContent, savedAt } = value as Record<string, unknown>;
  if (typeof content !== "string") return undefined;
  return {
    content,
    ...(typeof baseContent === "string" ? { baseContent } : {}),
    savedAt: typeof savedAt === "number" ? savedAt : 0,
  };
}

/** Drops the draft and its waiting save. */
function clear(draftKey: string): void {
  const entry = waiting.get(draftKey);
  if (entry) clearTimeout(entry.timer);
  waiting.delete(draftKey);
  versions.delete(draftKey);
  removeStored(STORAGE_PREFIX + draftKey);
}

/** The version of the key's latest save, or 0. */
function version(draftKey: string): number {
  return versions.get(draftKey) ?? 0;
}

/** Drops the draft when nothing was typed after the save of `draftVersion`; true when dropped. */
function clearIfUnchanged(draftKey: string, draftVersion: number): boolean {
  if (version(draftKey) !== draftVersion) return false;
  clear(draftKey);
  return true;
}

/** The keys of the stored drafts. */
function storedKeys(): string[] {
  try {
    const keys: string[] = [];
    for (let i = 0; i < localStorage.length; i += 1) {
      const stored = localStorage.key(i);
      if (stored?.startsWith(STORAGE_PREFIX)) keys.push(stored.slice(STORAGE_PREFIX.length));
    }
    return keys;
  } catch {
    return [];
  }
}

/** Drops every draft of the memo, of any user and parent, with its waiting save (the memo was deleted). */
function clearMemo(memo: string): void {
  const suffix = `|${memo}`;
  for (const draftKey of new Set([...waiting.keys(), ...storedKeys()])) if (draftKey.endsWith(suffix)) clear(draftKey);
}

export const draftStore = { key, save, flush, load, clear, version, clearIfUnchanged, clearMemo };
