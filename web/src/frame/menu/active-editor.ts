// The page's active note editor (the one to export or print) and its focused editor, each one
// slot with listeners told on every change.
import { useSyncExternalStore } from "react";

export type ExportFormat = "html" | "docx" | "epub" | "pdf" | "markdown";

export interface ActiveEditor {
  exportAs(format: ExportFormat): void;
  print(): void;
}

/** The editor that has the keyboard focus. */
export interface FocusedEditor {
  /** Applies one formatting command (without "editor.") as one edit; false when it did not apply. */
  applyFormatting(command: string): boolean;
  /** Opens the editor's own search panel. */
  find(): void;
  toggleSource(): void;
  toggleFocusMode(): void;
  toggleTypewriterMode(): void;
  polish(): void;
  recommendTags(): void;
}

function slot<T>() {
  let value: T | undefined;
  const listeners = new Set<() => void>();
  return {
    get: () => value,
    set(next: T | undefined) {
      value = next;
      for (const l of listeners) l();
    },
    subscribe(l: () => void) {
      listeners.add(l);
      return () => listeners.delete(l);
    },
  };
}

const active = slot<ActiveEditor>();
const focused = slot<FocusedEditor>();

export const setActiveEditor = (editor: ActiveEditor | undefined) => active.set(editor);
export const getActiveEditor = () => active.get();
export const useActiveEditor = () => useSyncExternalStore(active.subscribe, active.get, active.get);

export const setFocusedEditor = (editor: FocusedEditor | undefined) => focused.set(editor);
export const getFocusedEditor = () => focused.get();
export const useFocusedEditor = () => useSyncExternalStore(focused.subscribe, focused.get, focused.get);
