// The web clipper's hidden-window capture.
import { invoke } from "./bridge";

export interface ClipCapture {
  html: string;
  url: string;
  title: string;
}
/** The capture failures the clip panel tells apart. */
export type ClipErrorCode = "login_required" | "verification_required" | "dom_timeout";
export interface ClipError {
  code: string;
  message: string;
}

/** Rejects with a {code, message} record. */
export const clipCapture = (url: string) => invoke<ClipCapture>("clip_capture", { url });
