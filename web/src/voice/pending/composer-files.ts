// The composer's unsent files, kept in the pending-recordings store under its draft key: written 100 ms
// after each change (one waiting write per key), and all at once when the page is hidden or quits.
// Files brought back while offline are announced once when the network returns, if still unsent.
import { isOnline, registerFlushHandler } from "../../frame/platform";
import { showToast, t } from "../../kit";
import type { ComposerFileKeeper, KeptFile } from "../../notes";
import {
  clearPendingRecordings,
  loadPendingRecordings,
  pendingChains,
  savePendingRecordings,
  type PendingFile,
} from "./pending-recordings-store";

export const COMPOSER_FILES_DELAY_MS = 100;

interface Waiting {
  timer: ReturnType<typeof setTimeout>;
  run(): void;
}

const waiting = new Map<string, Waiting>();
const tracked = new Set<Promise<void>>();
let flushInstalled = false;

function track(write: Promise<void>): void {
  tracked.add(write);
  void write.finally(() => tracked.delete(write));
}

const pendingFileOf = ({ file, voiceTranscript, pendingTranscript }: KeptFile): PendingFile => ({
  name: file.name,
  type: file.type,
  blob: file,
  ...(voiceTranscript ? { voiceTranscript } : {}),
  ...(pendingTranscript ? { pendingTranscript: true as const } : {}),
});

/** Writes every waiting save now and waits for all writes under way. */
export async function flushPendingDrafts(): Promise<void> {
  for (const entry of [...waiting.values()]) entry.run();
  await Promise.all([...tracked]);
  await pendingChains();
}

function installFlush(): void {
  if (flushInstalled) return;
  flushInstalled = true;
  registerFlushHandler(flushPendingDrafts);
  window.addEventListener("pagehide", () => void flushPendingDrafts());
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden") void flushPendingDrafts();
  });
}

/** How many files each composer holds now, by draft key. */
const held = new Map<string, number>();
/** The draft keys restored offline that wait for the network, each with the removal of its listener. */
const awaitingOnline = new Map<string, () => void>();

function hold(draftKey: string, count: number): void {
  held.set(draftKey, count);
  if (count > 0) return;
  awaitingOnline.get(draftKey)?.();
  awaitingOnline.delete(draftKey);
}

function announceWhenOnline(draftKey: string): void {
  if (awaitingOnline.has(draftKey)) return;
  const onOnline = () => {
    awaitingOnline.delete(draftKey);
    if ((held.get(draftKey) ?? 0) > 0) showToast(t("voice-edit.pending-recording-online"), "info");
  };
  window.addEventListener("online", onOnline, { once: true });
  awaitingOnline.set(draftKey, () => window.removeEventListener("online", onOnline));
}

function keep(draftKey: string, files: readonly KeptFile[]): void {
  installFlush();
  hold(draftKey, files.length);
  const entry = waiting.get(draftKey);
  if (entry) clearTimeout(entry.timer);
  const run = () => {
    const current = waiting.get(draftKey);
    if (current) clearTimeout(current.timer);
    waiting.delete(draftKey);
    track(files.length === 0 ? clearPendingRecordings(draftKey) : savePendingRecordings(draftKey, files.map(pendingFileOf)));
  };
  waiting.set(draftKey, { timer: setTimeout(run, COMPOSER_FILES_DELAY_MS), run });
}

/** Drops the key's waiting save and deletes its record. */
export function cancelPendingRecording(draftKey: string): void {
  hold(draftKey, 0);
  const entry = waiting.get(draftKey);
  if (entry) clearTimeout(entry.timer);
  waiting.delete(draftKey);
  track(clearPendingRecordings(draftKey));
}

async function load(draftKey: string): Promise<KeptFile[]> {
  const files = await loadPendingRecordings(draftKey);
  hold(draftKey, files.length);
  if (files.length > 0 && !isOnline()) announceWhenOnline(draftKey);
  return files.map((f) => ({
    file: new File([f.blob], f.name, { type: f.type }),
    ...(f.voiceTranscript ? { voiceTranscript: f.voiceTranscript } : {}),
    ...(f.pendingTranscript ? { pendingTranscript: true } : {}),
  }));
}

export const composerFileKeeper: ComposerFileKeeper = { load, keep, cancel: cancelPendingRecording };
