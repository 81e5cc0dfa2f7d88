// Fills the memo screens' slots with the attachment pipeline: the composer's upload road and the sync's
// attachment phase.
import { keepOnlyAttachments, registerAttachmentRoad, registerAttachmentSync } from "../notes";
import { isNotFoundError, linkMemoAttachments } from "./link-attachments";
import { attachPendingVoiceFiles } from "./local-store";
import { relinkContentForServer, subscribeMarkerRelink } from "./marker-relink";
import { runAttachmentPhase } from "./sync-phase";
import { uploadBridge } from "./upload-bridge";

/** The editor's local save: rows the memo no longer keeps go (never uploaded) or wait for deletion. */
export const reconcileMemoAttachments = keepOnlyAttachments;

export function registerAttachments(): void {
  registerAttachmentRoad({
    uploadFiles: (items, onProgress) => uploadBridge.uploadFiles(items, { onProgress }),
    stageFiles: attachPendingVoiceFiles,
    reconcile: reconcileMemoAttachments,
    subscribeRelink: subscribeMarkerRelink,
  });
  registerAttachmentSync({ runAttachmentPhase, relinkContentForServer, linkMemoAttachments, isNotFoundError });
}
