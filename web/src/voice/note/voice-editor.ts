// The voice area's part of the live-preview editor: a voice memo's time anchors and its summary block.
import type { VoiceEditorSlot } from "../../notes";
import { parseVoiceTimeline } from "../pending/voice-timeline";
import { voiceAnchorsExtension } from "./editor-anchors";
import { voiceSummaryExtension } from "./editor-summary";
import { pickVoiceAttachment } from "./model";

export const voiceEditor: VoiceEditorSlot = {
  anchorsOf({ content, attachments }) {
    const attachment = pickVoiceAttachment(content ?? "", attachments);
    const sentences = parseVoiceTimeline(attachment?.voiceTimeline);
    if (!attachment?.name || sentences.length === 0) return null;
    return { attachmentName: attachment.name, sentences, marks: attachment.voiceMarks ?? [] };
  },
  anchors: voiceAnchorsExtension,
  summary: voiceSummaryExtension,
};
