// Web clipping: the link-clip driver and dialog, clipped articles (source, media retry) and their AI
// summary and mind map.
import "./clipping.css";

export { registerClipping } from "./register";
export { useLinkClipCapture, newClipMemoId, type CaptureOptions, type ClipMode, type ClipErrorExtra } from "./useLinkClipCapture";
export { ClipLinkDialog, type ClipLinkDialogProps } from "./ClipLinkDialog";
export { extractUrlFromText } from "./extract-url";
export { showClipWarnings } from "./clip-warnings";
export { needsClientCapture, unsupportedClipSite, unsupportedClipSiteLabels } from "./hosts";
export { clipSourceOf, type ClipSource, type ClipChannel } from "./clip-source";
export { clipMediaNoticeOf, isClipArticle, type ClipMediaNotice as ClipMediaNoticeRecord } from "./clip-media";
export { ClipMediaNotice } from "./ClipMediaNotice";
export {
  requestClipSummary,
  requestClipMindmap,
  mapClipAiError,
  clipContentHash,
  ClipAiRequestRecord,
  ClipAITooLongError,
  ClipAIContentChangedError,
  normaliseClipMindmap,
  type ClipSummary,
  type ClipMindmap,
} from "./clip-ai";
