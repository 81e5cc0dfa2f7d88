// The composer's toolbar slot for tools of other areas (the dictation button, for one): each
// registered tool is drawn in every composer's toolbar, before Cancel and Save, with what it may use.
import type { ComponentType } from "react";
import type { EditorHandle } from "./handle";
import type { LocalFileOptions } from "./pending-attachments";

export interface ComposerToolProps {
  /** The composer's text and the editor operations a tool may use on it. */
  editor: Pick<
    EditorHandle,
    "getContent" | "setContent" | "showInlineDiff" | "scrollToRange" | "isFocused" | "getSelectionRange" | "setCursorPosition"
  >;
  /** The edited memo's name; none for a new memo or a comment. */
  memoName?: string;
  /** The composer's session: its draft key. */
  noteKey: string;
  /** Adds a file (a recording, for instance) to the pending attachments, uploaded with the memo on save. */
  addLocalFile: (file: File, options?: LocalFileOptions) => void;
  /** True while the memo is being saved. */
  saving: boolean;
  /** The composer was opened to dictate: a voice tool starts once when it is first drawn. */
  autoStartVoiceEdit: boolean;
}

export type ComposerTool = ComponentType<ComposerToolProps>;

const tools = new Set<ComposerTool>();

/** Adds a tool to every composer mounted from now on; registering it again changes nothing. */
export function registerComposerTool(tool: ComposerTool): void {
  tools.add(tool);
}

export const composerTools = (): readonly ComposerTool[] => [...tools];
