// The user's marks on a recording: toggled at the player's time, shown at once, kept in the local
// row first inside the shell (the sync sends them later if the service cannot be reached now).
import { create } from "@bufbuild/protobuf";
import { FieldMaskSchema } from "@bufbuild/protobuf/wkt";
import { AttachmentSchema } from "../../frame/service/api";
import { attachmentServiceClient } from "../../frame/service/session/clients";
import { isLocalFirst, saveVoiceMarks } from "../../notes";

/** Within this distance a toggle removes the mark instead of adding one. */
export const MARK_TOLERANCE_S = 0.6;

export function toggledMarks(marks: readonly number[], seconds: number): number[] {
  const near = marks.findIndex((m) => Math.abs(m - seconds) < MARK_TOLERANCE_S);
  if (near >= 0) return marks.filter((_, i) => i !== near);
  return [...marks, seconds].sort((a, b) => a - b);
}

export interface MarkSaveDeps {
  inShell(): boolean;
  saveLocal(name: string, marks: readonly number[]): Promise<boolean>;
  update(name: string, marks: readonly number[]): Promise<unknown>;
}

export const markSaveDeps: MarkSaveDeps = {
  inShell: isLocalFirst,
  saveLocal: saveVoiceMarks,
  update: (name, marks) =>
    attachmentServiceClient.updateAttachment({
      attachment: create(AttachmentSchema, { name, voiceMarks: [...marks] }),
      updateMask: create(FieldMaskSchema, { paths: ["voice_marks"] }),
    }),
};

/** Stores the marks: a local row makes the service call optional (the sync retries); without one it is required. */
export async function saveMarks(name: string, marks: readonly number[], deps: MarkSaveDeps = markSaveDeps): Promise<void> {
  const kept = deps.inShell() ? await deps.saveLocal(name, marks) : false;
  if (kept) await deps.update(name, marks).catch(() => undefined);
  else await deps.update(name, marks);
}
