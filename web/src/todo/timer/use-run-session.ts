// The to-do page's focus timer: the stored record read at mount, every change written back, kept true
// to the tasks once they have loaded, taken over from another window's writes, and ended at its cap.
import { useCallback, useEffect, useRef, useState } from "react";
import type { TodoItem } from "../todo-items";
import {
  RUN_CAP_MS,
  RUN_SESSION_KEY,
  isRunExpired,
  readRunSession,
  reconcileRunSession,
  reduceRunSession,
  type RunAction,
  type RunSession,
} from "./run-session";

export interface RunSessionControls {
  session: RunSession | null;
  start(item: TodoItem, listName?: string): void;
  pause(): void;
  resume(): void;
  end(): void;
  /** Ends the timer only when it times the task of this key. */
  endForKey(taskKey: string): void;
}

/** Writes the record, or removes it for none; a storage failure leaves only the page's copy. */
function store(session: RunSession | null): void {
  try {
    if (session) localStorage.setItem(RUN_SESSION_KEY, JSON.stringify(session));
    else localStorage.removeItem(RUN_SESSION_KEY);
  } catch {
    // Storage full or refused: the open page still applies the record it holds.
  }
}

/** The stored record; a stored text that is no record is not written back and counts as none. */
function readStored(): RunSession | null {
  try {
    return readRunSession(localStorage.getItem(RUN_SESSION_KEY));
  } catch {
    return null;
  }
}

export function useRunSession(
  items: readonly TodoItem[],
  loading: boolean,
  failed: boolean,
  clock: () => number = Date.now,
): RunSessionControls {
  const [session, setSession] = useState<RunSession | null>(readStored);
  const latest = useRef(session);
  latest.current = session;

  const commit = useCallback((next: RunSession | null) => {
    if (next === latest.current) return;
    latest.current = next;
    setSession(next);
    store(next);
  }, []);
  const apply = useCallback((action: RunAction) => commit(reduceRunSession(latest.current, action, clock())), [commit, clock]);

  // Kept true to the tasks whenever they change and whenever the window comes back, once they loaded.
  const ready = !loading && !failed;
  const itemsRef = useRef(items);
  itemsRef.current = items;
  const reconcile = useCallback(() => {
    if (ready) commit(reconcileRunSession(latest.current, itemsRef.current, clock()));
  }, [ready, commit, clock]);
  useEffect(reconcile, [reconcile, items]);
  useEffect(() => {
    const visible = () => {
      if (document.visibilityState === "visible") reconcile();
    };
    window.addEventListener("focus", reconcile);
    document.addEventListener("visibilitychange", visible);
    return () => {
      window.removeEventListener("focus", reconcile);
      document.removeEventListener("visibilitychange", visible);
    };
  }, [reconcile]);

  // Another window's write replaces the record here, without writing it back.
  useEffect(() => {
    const changed = (event: StorageEvent) => {
      if (event.key !== RUN_SESSION_KEY && event.key !== null) return;
      const next = event.key === null ? null : readRunSession(event.newValue);
      latest.current = next;
      setSession(next);
    };
    window.addEventListener("storage", changed);
    return () => window.removeEventListener("storage", changed);
  }, []);

  // The cap: the record ends 8 hours after its start, at once when that has passed already.
  useEffect(() => {
    if (!session) return;
    const startedAt = session.startedAt;
    const endAtCap = () => {
      if (latest.current?.startedAt === startedAt) commit(null);
    };
    if (isRunExpired(session, clock())) return endAtCap();
    const timer = setTimeout(endAtCap, startedAt + RUN_CAP_MS - clock());
    return () => clearTimeout(timer);
  }, [session, commit, clock]);

  return {
    session,
    start: useCallback(
      (item: TodoItem, listName?: string) => apply({ type: "start", item, ...(listName !== undefined ? { listName } : {}) }),
      [apply],
    ),
    pause: useCallback(() => apply({ type: "pause" }), [apply]),
    resume: useCallback(() => apply({ type: "resume" }), [apply]),
    end: useCallback(() => apply({ type: "end" }), [apply]),
    endForKey: useCallback(
      (taskKey: string) => {
        if (latest.current?.taskKey === taskKey) apply({ type: "end" });
      },
      [apply],
    ),
  };
}
