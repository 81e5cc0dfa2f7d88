// The note window's title bar follows the memo's first line, 300 ms after it last changed. While the
// app is locked it reads the program's name at once, so no memo text shows beside the lock.
import { useEffect } from "react";
import { isInShell, updateNoteWindowTitle } from "../../frame/native";
import { useScreenLocked } from "../../kit";

const TITLE_DEBOUNCE_MS = 300;
const LOCKED_TITLE = "quilvane";

export function useNoteWindowTitle(title: string, loaded: boolean): void {
  const locked = useScreenLocked();
  useEffect(() => {
    if (!isInShell()) return;
    const set = (shown: string) => void updateNoteWindowTitle(shown).catch(() => {});
    if (locked) return set(LOCKED_TITLE);
    if (!loaded) return;
    const timer = setTimeout(() => set(title), TITLE_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [title, loaded, locked]);
}
