// The one running focus timer of the device: its stored record, how actions change it, and how it is
// kept true to the tasks. Times are wall-clock instants, so a reload, another window or a sleep of
// the machine all read the right elapsed time.
import { taskKeyOf, type TodoItem } from "../todo-items";

/** Where the record lives in local storage, shared by every window. */
export const RUN_SESSION_KEY = "quilvane.todo.running.v1";
/** A timer ends by itself this long after it was started, pauses included. */
export const RUN_CAP_MS = 28_800_000;
/** How often a running timer's elapsed text is read again. */
export const RUN_TICK_MS = 1_000;

export interface RunSession {
  v: 1;
  taskKey: string;
  memoName?: string;
  taskIndex?: number;
  transientId?: string;
  listName?: string;
  text: string;
  startedAt: number;
  accumulatedMs: number;
  resumedAt: number | null;
  updatedAt: number;
}

export type RunAction = { type: "start"; item: TodoItem; listName?: string } | { type: "pause" } | { type: "resume" } | { type: "end" };

const isFiniteNumber = (value: unknown): value is number => typeof value === "number" && Number.isFinite(value);
const isOptionalText = (value: unknown) => value === undefined || typeof value === "string";

/** The stored record, or null for a missing, unreadable or malformed one. */
export function readRunSession(stored: string | null | undefined): RunSession | null {
  if (!stored) return null;
  let value: unknown;
  try {
    value = JSON.parse(stored);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const r = value as Record<string, unknown>;
  const valid =
    r.v === 1 &&
    typeof r.taskKey === "string" &&
    r.taskKey !== "" &&
    typeof r.text === "string" &&
    isFiniteNumber(r.startedAt) &&
    isFiniteNumber(r.accumulatedMs) &&
    r.accumulatedMs >= 0 &&
    isFiniteNumber(r.updatedAt) &&
    (r.resumedAt === null || isFiniteNumber(r.resumedAt)) &&
    isOptionalText(r.memoName) &&
    isOptionalText(r.transientId) &&
    isOptionalText(r.listName) &&
    (r.taskIndex === undefined || isFiniteNumber(r.taskIndex));
  if (!valid) return null;
  const session: RunSession = {
    v: 1,
    taskKey: r.taskKey as string,
    text: r.text as string,
    startedAt: r.startedAt as number,
    accumulatedMs: r.accumulatedMs as number,
    resumedAt: r.resumedAt as number | null,
    updatedAt: r.updatedAt as number,
  };
  if (r.memoName !== undefined) session.memoName = r.memoName as string;
  if (r.taskIndex !== undefined) session.taskIndex = r.taskIndex as number;
  if (r.transientId !== undefined) session.transientId = r.transientId as string;
  if (r.listName !== undefined) session.listName = r.listName as string;
  return session;
}

/** Running time: what was collected plus the current stretch, never below 0. */
export function runElapsedMs(session: RunSession, now: number): number {
  const stretch = session.resumedAt === null ? 0 : Math.max(0, now - session.resumedAt);
  return Math.max(0, session.accumulatedMs + stretch);
}

export const isRunExpired = (session: RunSession, now: number): boolean => now - session.startedAt >= RUN_CAP_MS;

const pad2 = (n: number) => String(n).padStart(2, "0");

/** H:MM:SS from an hour on, else MM:SS. */
export function formatRunElapsed(ms: number): string {
  const s = Math.max(0, Math.floor(ms / 1000));
  const h = Math.floor(s / 3600);
  const rest = `${pad2(Math.floor((s % 3600) / 60))}:${pad2(s % 60)}`;
  return h > 0 ? `${h}:${rest}` : rest;
}

/** The item's identity fields of a record. */
function boundTo(item: TodoItem): Pick<RunSession, "taskKey" | "text" | "memoName" | "taskIndex" | "transientId"> {
  const identity = { taskKey: taskKeyOf(item), text: item.text.trim() };
  return item.transientId !== undefined
    ? { ...identity, transientId: item.transientId }
    : { ...identity, memoName: item.memoName, taskIndex: item.taskIndex };
}

export function reduceRunSession(session: RunSession | null, action: RunAction, now: number): RunSession | null {
  if (action.type === "start")
    return {
      v: 1,
      ...boundTo(action.item),
      ...(action.listName !== undefined ? { listName: action.listName } : {}),
      startedAt: now,
      accumulatedMs: 0,
      resumedAt: now,
      updatedAt: now,
    };
  if (!session || isRunExpired(session, now) || action.type === "end") return null;
  if (action.type === "pause")
    return session.resumedAt === null
      ? session
      : { ...session, accumulatedMs: session.accumulatedMs + Math.max(0, now - session.resumedAt), resumedAt: null, updatedAt: now };
  return session.resumedAt !== null ? session : { ...session, resumedAt: now, updatedAt: now };
}

/** The same running time on another item. */
export function rebindRunSession(session: RunSession, item: TodoItem, now: number): RunSession {
  const { startedAt, accumulatedMs, resumedAt, listName } = session;
  return { v: 1, ...boundTo(item), startedAt, accumulatedMs, resumedAt, ...(listName !== undefined ? { listName } : {}), updatedAt: now };
}

const isClosed = (item: TodoItem) => item.checked || item.cancelled !== undefined;

/** Whether the item is exactly the one the record names. */
function isRecorded(session: RunSession, item: TodoItem): boolean {
  return (
    taskKeyOf(item) === session.taskKey &&
    item.text.trim() === session.text &&
    item.transientId === session.transientId &&
    (item.transientId !== undefined || (item.memoName === session.memoName && item.taskIndex === session.taskIndex))
  );
}

/** The record kept, moved onto the task it now names, or ended when its task is gone, closed or edited away. */
export function reconcileRunSession(session: RunSession | null, items: readonly TodoItem[], now: number): RunSession | null {
  if (!session || isRunExpired(session, now)) return null;
  const found =
    session.transientId !== undefined
      ? items.find((item) => item.transientId === session.transientId)
      : items.find((item) => item.transientId === undefined && taskKeyOf(item) === session.taskKey);
  if (found) {
    if (isClosed(found)) return null;
    if (session.transientId === undefined && found.text.trim() !== session.text) return null;
    return isRecorded(session, found) ? session : rebindRunSession(session, found, now);
  }
  const same = items.filter((item) => !isClosed(item) && item.text.trim() === session.text);
  return same.length === 1 ? rebindRunSession(session, same[0]!, now) : null;
}
