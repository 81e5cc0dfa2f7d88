// Fills the memo screens' slots with the attachment pipeline: the composer's upload road, the sync's
// attachment phase, the renderer's picture source and the lists' thumbnail prefill.
import {
  keepOnlyAttachments,
  registerAttachmentImageSource,
  registerAttachmentRoad,
  registerAttachmentSync,
  registerListThumbnailPrefill,
  registerViewerImageSource,
} from "../notes";
import { prefillListThumbnails, useAttachmentImageUrl, useViewerImageUrl } from "./attachment-image";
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
  registerAttachmentImageSource(useAttachmentImageUrl);
  registerViewerImageSource(useViewerImageUrl);
  registerListThumbnailPrefill(prefillListThumbnails);
}
