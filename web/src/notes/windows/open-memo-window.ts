// Opens a memo in a window of its own: a note window inside the shell, a browser tab outside.
import { openNoteWindow } from "../../frame/native";
import { noteWindowMode, type NoteWindowMode } from "../../frame/platform";
import { memoUidFromName } from "./memo-title";

/** Answers true when a window or tab was opened. */
export async function openMemoWindow(name: string, mode: NoteWindowMode = noteWindowMode()): Promise<boolean> {
  const uid = memoUidFromName(name);
  if (!uid) return false;
  if (mode === "browser") {
    window.open(`${window.location.origin}/rarid/${encodeURIComponent(uid)}`, "_blank", "noopener,noreferrer");
    return true;
  }
  if (mode === "none") return false;
  try {
    await openNoteWindow(name);
    return true;
  } catch (e) {
    console.error("[note-window] failed to open note window", e);
    return false;
  }
}
