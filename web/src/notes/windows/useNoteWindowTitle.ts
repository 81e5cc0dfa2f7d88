// The note window's title bar follows the memo's first line, 300 ms after it last changed.
import { useEffect } from "react";
import { isInShell, updateNoteWindowTitle } from "../../frame/native";

const TITLE_DEBOUNCE_MS = 300;

export function useNoteWindowTitle(title: string, loaded: boolean): void {
  useEffect(() => {
    if (!loaded || !isInShell()) return;
    const timer = setTimeout(() => void updateNoteWindowTitle(title).catch(() => {}), TITLE_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [title, loaded]);
}
