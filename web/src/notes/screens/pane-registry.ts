// The workspace's side-pane controller, registered while a workspace is mounted, so that other areas
// (voice capture among them) can open a memo or the voice pane beside the list.

export interface OpenInPaneOptions {
  /** Also drop the memo filters of the address. */
  clearFilters?: boolean;
}

export interface PaneController {
  /** Shows the voice pane: the parameter "voice" becomes "1"; "memo", "hl" and "desk" go. */
  openVoicePane(): void;
  /** Removes the parameter "voice". */
  closeVoicePane(): void;
  /** Opens the memo in the pane, optionally with a text to highlight. */
  openInPane(name: string, highlight?: string, options?: OpenInPaneOptions): void;
}

let current: PaneController | null = null;

/** Registers the pane controller of the mounted workspace, or none (null) when it goes. */
export function registerPane(controller: PaneController | null): void {
  current = controller;
}

/** The pane controller of the mounted workspace, if any. */
export function paneController(): PaneController | null {
  return current;
}
