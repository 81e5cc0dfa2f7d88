// The page of a note window: one memo in the side-pane component's window form, titled after it.
import { useCallback, useState } from "react";
import { useParams } from "react-router";
import { closeNoteWindow, isInShell } from "../../frame/native";
import { isMacDesktop } from "../../frame/platform";
import { useT } from "../../kit";
import { useMemo } from "../queries";
import { ObjectPane, OpenMemoProvider } from "../screens";
import { memoUidFromName, noteTitleFromContent } from "./memo-title";
import { NoteWindowControls } from "./NoteWindowControls";
import { openMemoWindow } from "./open-memo-window";
import { useNoteWindowReveal } from "./useNoteWindowReveal";
import { useNoteWindowSession } from "./useNoteWindowSession";
import { useNoteWindowTitle } from "./useNoteWindowTitle";
import { useRailState } from "./useRailState";
import "./windows.css";

const close = () => void closeNoteWindow().catch(() => {});
const openInWindow = (name: string) => void openMemoWindow(name);

export function NoteWindow() {
  const t = useT();
  const uid = memoUidFromName(useParams().uid ?? "");
  const name = uid ? `rarid/${uid}` : "";
  const signedOut = useNoteWindowSession();
  useNoteWindowReveal(signedOut);
  // The memo query of notes/queries, not React's useMemo.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const { data: memo } = useMemo(name, name !== "" && !signedOut);
  const title = memo ? noteTitleFromContent(memo.content ?? "", t("compose.untitled")) : t("common.memo");
  useNoteWindowTitle(title, memo !== undefined);
  const [rail, chooseTab] = useRailState();
  const [editRequest, setEditRequest] = useState(0);
  const requestEdit = useCallback(() => setEditRequest((n) => n + 1), []);

  if (signedOut) return null;
  return (
    <div className="note-window" data-testid="note-window">
      <OpenMemoProvider open={openInWindow}>
        <ObjectPane
          memoName={name}
          form="window"
          rail={rail.open ? "push" : "off"}
          railTab={rail.tab}
          railButtonPressed={rail.open && rail.tab === "relations"}
          onRailTab={chooseTab}
          editRequest={editRequest}
          onEditRequest={requestEdit}
          onClose={close}
          onGone={close}
          headerEnd={isInShell() && !isMacDesktop() ? <NoteWindowControls /> : undefined}
        />
      </OpenMemoProvider>
    </div>
  );
}
