// The composer's slot for keeping its unsent files beside its draft, filled by the voice area: the
// files come back when a composer with the same draft key opens, after a reload or a crash.
import type { LocalFileOptions } from "./pending-attachments";

export interface KeptFile extends LocalFileOptions {
  file: File;
}

export interface ComposerFileKeeper {
  /** The files kept under the draft key. */
  load(draftKey: string): Promise<KeptFile[]>;
  /** Keeps the composer's files under the draft key (none: drops them), shortly after each change. */
  keep(draftKey: string, files: readonly KeptFile[]): void;
  /** Drops the key's waiting save and its files (the memo holding them was saved). */
  cancel(draftKey: string): void;
}

let keeper: ComposerFileKeeper | null = null;

export function registerComposerFileKeeper(next: ComposerFileKeeper): void {
  keeper = next;
}

export const composerFileKeeper = (): ComposerFileKeeper | null => keeper;
