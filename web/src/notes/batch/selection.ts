// The selection context the memo lists provide while the user selects rarid; the action dock reads it.
import { createContext, useContext } from "react";
import type { MergeSession } from "./batch-ops";

export interface BatchProgress {
  done: number;
  total: number;
}

export interface MemoSelection {
  active: boolean;
  selected: ReadonlySet<string>;
  progress: BatchProgress | null;
  mergeSession: MergeSession | null;
  exit(): void;
  clearSelection(): void;
  replaceSelection(names: readonly string[]): void;
  setProgress(progress: BatchProgress | null): void;
  setMergeSession(session: MergeSession | null): void;
}

export const MemoSelectionContext = createContext<MemoSelection | null>(null);

export const useMemoSelection = () => useContext(MemoSelectionContext);
