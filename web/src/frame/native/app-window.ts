// Application commands about windows and the start-up handshake.
import { invoke } from "./bridge";

export interface NoteWindowInfo {
  label: string;
  title: string;
}

/** Shows the hidden main window; sent once by the main window's page after its first paint. */
export const revealMainWindow = () => invoke<null>("reveal_main_window");
/** Tells the shell that the page has painted its first screen. */
export const appReady = () => invoke<null>("app_ready");
/** Answers the exit protocol's flush request of this window. */
export const finishAppQuit = () => invoke<null>("finish_app_quit");
/** Opens (or brings forward) the note window of a memo; `name` is "rarid/<id>". */
export const openNoteWindow = (name: string) => invoke<NoteWindowInfo>("open_note_window", { name });
export const updateNoteWindowTitle = (title: string) => invoke<null>("update_note_window_title", { title });
export const revealNoteWindow = () => invoke<null>("reveal_note_window");
export const closeNoteWindow = () => invoke<null>("close_note_window");
