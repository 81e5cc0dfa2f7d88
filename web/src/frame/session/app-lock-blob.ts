// Sign-out removes the app lock's local credential blob: inside the shell the native credential
// file, in a plain browser its record in the app lock's own database.
export { clearBlob as clearAppLockBlob } from "../../utils/app-lock-storage";
