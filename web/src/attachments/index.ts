// Attachments: the upload bridge and the local-first staging of files, the sync's attachment phase, and
// their registration into the memo screens' slots.
export { uploadFileNative, type NativeUpload } from "./upload-native";
export { uploadBridge, type UploadItem, type UploadOptions } from "./upload-bridge";
export { attachPendingVoiceFiles, mimeTypeForFileName } from "./local-store";
export { ImageDecodeError } from "./downscale";
export { registerAttachments, reconcileMemoAttachments } from "./register";
