// Attachments: the native upload of an attachment file.
export { uploadFileNative, type NativeUpload } from "./upload-native";
