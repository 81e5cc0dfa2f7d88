// `app_ready`: sent once per page, inside the shell, after the first paint; rejections ignored.
import { appReady, hasBridge } from "../native";
import { afterTwoFrames } from "./frames";

let sent = false;

export function sendAppReady(): void {
  if (sent || !hasBridge()) return;
  sent = true;
  afterTwoFrames(() => void appReady().catch(() => {}));
}

/** Sends `app_ready` after `delayMs` unless it was sent already. */
export function requestAppReady(delayMs = 350): void {
  setTimeout(() => {
    if (!sent) sendAppReady();
  }, delayMs);
}
