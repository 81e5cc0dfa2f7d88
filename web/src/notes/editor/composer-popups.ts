// The composer's slot for suggestion popups of other areas: each registered popup is mounted once
// in every composer, beside the composer's own tag and link popups, with the editor's handle.
import type { ComponentType, RefObject } from "react";
import type { EditorHandle } from "./handle";

export interface ComposerPopupProps {
  editorRef: RefObject<EditorHandle | null>;
  /** The element around the editor: keys, focus and the input method are watched on it. */
  viewRef: RefObject<HTMLElement | null>;
  editorActions: RefObject<EditorHandle | null>;
}

export type ComposerPopup = ComponentType<ComposerPopupProps>;

const popups = new Set<ComposerPopup>();

/** Adds a popup to every composer mounted from now on; registering it again changes nothing. */
export function registerComposerPopup(popup: ComposerPopup): void {
  popups.add(popup);
}

export const composerPopups = (): readonly ComposerPopup[] => [...popups];
