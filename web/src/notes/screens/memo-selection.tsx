// The memo lists' selection: which rarid are selected and whether selection mode is on, provided to
// the action dock as its selection context; the cards enter the mode and toggle their memo.
import { createContext, useCallback, useContext, useEffect, useMemo, useState, type ReactNode } from "react";
import { MemoSelectionContext, useMemoSelection, type BatchProgress, type MemoSelection, type MergeSession } from "../batch";

const NONE: ReadonlySet<string> = new Set();

/** Toggles a memo's membership, entering selection mode first. */
const ToggleContext = createContext<((name: string) => void) | null>(null);

/** Holds the selection of the memo lists below; a new `scope` (the page's path) leaves selection mode. */
export function MemoSelectionProvider({ scope, children }: { scope: string; children: ReactNode }) {
  const [active, setActive] = useState(false);
  const [selected, setSelected] = useState(NONE);
  const [progress, setProgress] = useState<BatchProgress | null>(null);
  const [mergeSession, setMergeSession] = useState<MergeSession | null>(null);
  const exit = useCallback(() => {
    setActive(false);
    setSelected(NONE);
  }, []);
  useEffect(exit, [scope, exit]);

  const selection = useMemo<MemoSelection>(
    () => ({
      active,
      selected,
      progress,
      mergeSession,
      exit,
      clearSelection: () => setSelected(NONE),
      replaceSelection: (names) => setSelected(new Set(names)),
      setProgress,
      setMergeSession,
    }),
    [active, selected, progress, mergeSession, exit],
  );
  const toggle = useCallback((name: string) => {
    setActive(true);
    setSelected((current) => {
      const next = new Set(current);
      if (!next.delete(name)) next.add(name);
      return next;
    });
  }, []);

  return (
    <MemoSelectionContext.Provider value={selection}>
      <ToggleContext.Provider value={toggle}>{children}</ToggleContext.Provider>
    </MemoSelectionContext.Provider>
  );
}

/** A card's part in the selection; `toggle` is null outside a memo list. */
export function useMemoSelectionOf(name: string) {
  const selection = useMemoSelection();
  const toggle = useContext(ToggleContext);
  return { active: selection?.active === true, selected: selection?.selected.has(name) === true, toggle: toggle && (() => toggle(name)) };
}
