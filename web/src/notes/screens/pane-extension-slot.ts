// What other areas add to the side pane: a piece at the top of its body (a recording's player) and
// more-menu entries with what they open, bound to the pane's open editor. The hooks of the entries
// are called on every render of every pane, so extensions are registered once at start-up.
import type { ComponentType, ReactNode } from "react";
import type { MenuItem } from "../../kit";
import type { Memo } from "../content";
import type { EditorHandle } from "../editor";
import { createScreenRegistry } from "./screen-registry";

export interface PaneEditing {
  /** The open editor, while the pane edits the memo. */
  editor: Pick<EditorHandle, "getContent" | "setContent" | "upsertTrailingMarker"> | null;
  /** Saves the memo's content (the text is not put into the editor). */
  save(content: string): Promise<void>;
}

export interface PaneExtension {
  Top?: ComponentType<{ memo: Memo }>;
  useMenu?(memo: Memo | undefined, editing: PaneEditing): { items: MenuItem[]; overlay?: ReactNode };
}

const extensions = createScreenRegistry<PaneExtension>();

export function registerPaneExtension(extension: PaneExtension): void {
  extensions.change((list) => (list.includes(extension) ? list : [...list, extension]));
}

export const usePaneExtensions = extensions.useItems;
