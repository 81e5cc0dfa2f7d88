// The page of a note window: one memo in the side-pane component's window form, titled after it.
import { useParams } from "react-router";
import { isInShell } from "../../frame/native";
import { isMacDesktop } from "../../frame/platform";
import { useT } from "../../kit";
import { memoUidFromName } from "./memo-title";
import { NoteWindowControls } from "./NoteWindowControls";
import { useNoteWindowReveal } from "./useNoteWindowReveal";
import { useNoteWindowSession } from "./useNoteWindowSession";
import { useNoteWindowTitle } from "./useNoteWindowTitle";
import "./windows.css";

export function NoteWindow() {
  const t = useT();
  const uid = memoUidFromName(useParams().uid ?? "");
  const name = uid ? `rarid/${uid}` : "";
  const signedOut = useNoteWindowSession();
  useNoteWindowReveal(signedOut);
  useNoteWindowTitle(t("common.memo"), false);
  if (signedOut) return null;
  return (
    <div className="note-window" data-testid="note-window" data-memo={name}>
      <header className="note-window-header">{isInShell() && !isMacDesktop() && <NoteWindowControls />}</header>
    </div>
  );
}
