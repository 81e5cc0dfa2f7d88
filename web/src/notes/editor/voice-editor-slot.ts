// What the voice area adds to the live-preview editor: the time anchors above the paragraphs of a
// voice memo, and the summary block drawn as its card (or hidden). The editor reconfigures both when
// its properties change; without a registration the properties change nothing.
import type { Extension } from "@codemirror/state";
import type { Memo } from "../content";

/** A voice memo's recording as the editor anchors it: the timeline's sentences and the user's marks. */
export interface VoiceAnchors {
  attachmentName: string;
  sentences: readonly { text: string; start: number; end: number }[];
  /** Seconds from the start of the recording. */
  marks: readonly number[];
}

export interface VoiceEditorSlot {
  /** The anchors of the memo's recording; none when it has no sentences. */
  anchorsOf(memo: Pick<Memo, "content" | "attachments">): VoiceAnchors | null;
  /** The chips above the paragraphs that line up with the recording. */
  anchors(value: VoiceAnchors): Extension;
  /** The summary block at the top: one uneditable card when visible, else hidden with its blank lines. */
  summary(visible: boolean): Extension;
}

let slot: VoiceEditorSlot | null = null;

export function registerVoiceEditor(next: VoiceEditorSlot): void {
  slot = next;
}

export const voiceEditorSlot = (): VoiceEditorSlot | null => slot;
