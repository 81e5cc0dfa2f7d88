// While a memo is edited, markers the sync moved to service names follow in its text and in the text
// it was opened on (after an input method has finished composing).
import { useEffect, type RefObject } from "react";
import { relinkAttachmentMarkers } from "../content";
import { attachmentRoad, type MarkerRename } from "./attachment-road";
import type { EditorHandle } from "./handle";

export function useMarkerRelink(
  memoName: string | undefined,
  editor: RefObject<EditorHandle | null>,
  frame: RefObject<HTMLElement | null>,
  base: RefObject<string>,
): void {
  useEffect(() => {
    const road = attachmentRoad();
    if (!road || !memoName) return;
    const queued: MarkerRename[] = [];
    let composing = false;
    const apply = () => {
      const renames = new Map(queued.splice(0).map((p) => [p.localName, p.remoteName]));
      const handle = editor.current;
      if (!handle || renames.size === 0) return;
      base.current = relinkAttachmentMarkers(base.current, renames).content;
      const text = relinkAttachmentMarkers(handle.getContent(), renames);
      if (text.changed === 0) return;
      const caret = handle.getSelectionRange().start;
      handle.setContent(text.content);
      handle.setCursorPosition(Math.min(caret, text.content.length));
    };
    const node = frame.current;
    const start = () => (composing = true);
    const end = () => {
      composing = false;
      apply();
    };
    node?.addEventListener("compositionstart", start);
    node?.addEventListener("compositionend", end);
    const unsubscribe = road.subscribeRelink((name, pairs) => {
      if (name !== memoName) return;
      queued.push(...pairs);
      if (!composing) apply();
    });
    return () => {
      unsubscribe();
      node?.removeEventListener("compositionstart", start);
      node?.removeEventListener("compositionend", end);
    };
  }, [memoName, editor, frame, base]);
}
