// The platform layer: where the interface runs and the operations that differ by platform.
export * from "./detect";
export * from "./links";
export {
  saveBlobAsFile,
  saveOrShareNative,
  shareImageNative,
  shareImageBlob,
  fileExtension,
  anchorDownload as downloadBlob,
} from "./save-file";
export { copyImageToClipboard } from "./clipboard-image";
export { downloadToFile, type ServiceAccess, type DownloadResult } from "./download";
export { sendAppReady, requestAppReady } from "./app-ready";
export { flushEditors, registerFlushHandler, registerExitFlushListener } from "./exit-flush";
export { isOnline } from "./online";
