// The one write path of memo tasks: new memo texts computed from the text an action read, written
// one memo after another. Before each write the memo's current text is read again; when another
// window or a sync changed it meanwhile, the lines the action replaced are found again in the fresh
// text and replaced there; a change whose lines were edited there too is refused rather than
// written over them.
export interface MemoChange {
  /** The memo's resource name, "rarid/<uid>". */
  memoName: string;
  /** The memo text the change started from. */
  before: string;
  /** The text to write. */
  after: string;
}

export interface WriteResult {
  ok: boolean;
  /** The names not written, in order. */
  failedMemoNames: string[];
  /** The first failure. */
  error?: Error;
  /** The changes as they were written: `before` the text found, `after` the text written (what an undo takes back). */
  written: MemoChange[];
}

/** How the write path reaches rarid: the current text of one, and a content write. */
export interface MemoStore {
  read(memoName: string): Promise<string>;
  write(memoName: string, content: string): Promise<void>;
}

/** The error of a change that cannot be laid onto the memo's current text. */
export class StaleTaskError extends Error {
  constructor(memoName: string) {
    super(`merge ${memoName}: the task was changed elsewhere`);
    this.name = "StaleTaskError";
  }
}

/** One change per memo: the first occurrence keeps its place, the last occurrence's texts win. */
export function mergeByMemo(changes: readonly MemoChange[]): MemoChange[] {
  const merged = new Map<string, MemoChange>();
  for (const change of changes) {
    merged.delete(change.memoName);
    merged.set(change.memoName, change);
  }
  const order = [...new Set(changes.map((c) => c.memoName))];
  return order.map((name) => merged.get(name)!);
}

/** The lines a change replaces: before[from, beforeTo) became after[from, afterTo); the rest is shared. */
function changedRegion(before: readonly string[], after: readonly string[]) {
  let from = 0;
  while (from < before.length && from < after.length && before[from] === after[from]) from += 1;
  let tail = 0;
  while (tail < before.length - from && tail < after.length - from && before[before.length - 1 - tail] === after[after.length - 1 - tail])
    tail += 1;
  return { from, beforeTo: before.length - tail, afterTo: after.length - tail };
}

const sameAt = (lines: readonly string[], at: number, part: readonly string[]) => part.every((line, i) => lines[at + i] === line);

/**
 * Where the replaced lines stand in `current`: the places holding exactly those lines (an insertion:
 * between the same neighbours), the one nearest to where they stood; -1 when there is none.
 */
function findRegion(current: readonly string[], before: readonly string[], from: number, to: number): number {
  const part = before.slice(from, to);
  const fits = (at: number) =>
    part.length > 0
      ? sameAt(current, at, part)
      : (from === 0 ? at === 0 : current[at - 1] === before[from - 1]) &&
        (to === before.length ? at === current.length : current[at] === before[to]);
  let best = -1;
  for (let at = 0; at + part.length <= current.length; at += 1)
    if (fits(at) && (best < 0 || Math.abs(at - from) < Math.abs(best - from))) best = at;
  return best;
}

/**
 * The change's `after` laid onto `current`: `after` itself when nothing changed since `before`;
 * else the lines the change replaced, found again in `current` and replaced there, so edits of
 * other lines are kept; null when those lines are no longer there as they were.
 */
export function rebaseChange(change: MemoChange, current: string): string | null {
  if (current === change.before || current === change.after) return change.after;
  const before = change.before.split("\n");
  const after = change.after.split("\n");
  const lines = current.split("\n");
  const { from, beforeTo, afterTo } = changedRegion(before, after);
  const at = findRegion(lines, before, from, beforeTo);
  if (at < 0) return null;
  lines.splice(at, beforeTo - from, ...after.slice(from, afterTo));
  return lines.join("\n");
}

const asError = (error: unknown): Error => (error instanceof Error ? error : new Error(String(error)));

/** Writes one change onto the memo's current text; answers the change as written (its `before` the text found). */
async function writeOne(store: MemoStore, change: MemoChange): Promise<MemoChange> {
  const current = await store.read(change.memoName);
  const after = rebaseChange(change, current);
  if (after === null) throw new StaleTaskError(change.memoName);
  if (after !== current) await store.write(change.memoName, after);
  return { memoName: change.memoName, before: current, after };
}

/**
 * Writes the changes one after another. When one fails, the rarid already written get their
 * former text back (as far as nobody edited them since) and the answer names the failed memo
 * and every memo after it.
 */
export async function writeMemoChanges(store: MemoStore, changes: readonly MemoChange[]): Promise<WriteResult> {
  const pending = mergeByMemo(changes);
  const written: MemoChange[] = [];
  for (const [i, change] of pending.entries()) {
    try {
      written.push(await writeOne(store, change));
    } catch (error) {
      await Promise.allSettled(written.map((done) => writeOne(store, invertChange(done))));
      return { ok: false, failedMemoNames: pending.slice(i).map((c) => c.memoName), error: asError(error), written: [] };
    }
  }
  return { ok: true, failedMemoNames: [], written };
}

export const invertChange = (change: MemoChange): MemoChange => ({ memoName: change.memoName, before: change.after, after: change.before });

/** Takes the changes back: the same write path with `before` and `after` exchanged, so a later edit is kept. */
export const undoMemoChanges = (store: MemoStore, changes: readonly MemoChange[]): Promise<WriteResult> =>
  writeMemoChanges(store, changes.map(invertChange));
