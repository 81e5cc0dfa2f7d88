// Paths of the mirror's local files. They are relative to the application's data folder and must stay
// below it: a path read back from the database is checked before it reaches the file-system plugin.
import { attachmentNamePrefix } from "../content";

const MAX_NAME_BYTES = 255;
// NUL and the other control characters never reach a file name.
// eslint-disable-next-line no-control-regex
const CONTROL = /[\u0000-\u001f\u007f]/g;

function utf8Length(text: string): number {
  return new TextEncoder().encode(text).length;
}

/** Cuts a text to at most `max` UTF-8 bytes without splitting a character. */
function cutToBytes(text: string, max: number): string {
  let out = "";
  let bytes = 0;
  for (const ch of text) {
    const n = utf8Length(ch);
    if (bytes + n > max) break;
    out += ch;
    bytes += n;
  }
  return out;
}

/**
 * One path component made of `prefix` and a user's file name: "/" and "\" become "_", control characters
 * go, and the whole is cut to 255 bytes, keeping the file name's extension.
 */
export function safeFileComponent(prefix: string, filename: string): string {
  const clean = filename.replace(/[/\\]/g, "_").replace(CONTROL, "");
  const dot = clean.lastIndexOf(".");
  const ext = dot > 0 ? clean.slice(dot) : "";
  const room = MAX_NAME_BYTES - utf8Length(prefix);
  if (utf8Length(clean) <= room) return prefix + clean;
  const keptExt = utf8Length(ext) < room ? ext : "";
  return prefix + cutToBytes(clean.slice(0, clean.length - keptExt.length), room - utf8Length(keptExt)) + keptExt;
}

/** The folder below the data folder that holds attachment files and cached pictures. */
export const ATTACHMENT_FOLDER = "attachments";

/** "attachments/" + id + "_" + the file name made safe: where a file added here is kept. */
export function attachmentLocalPath(id: string, filename: string): string {
  return attachmentNamePrefix + safeFileComponent(`${id}_`, filename);
}

/** True for a relative path that cannot leave the data folder: no root, drive, "..", "\" or control character. */
export function isSafeLocalPath(path: string): boolean {
  if (path === "" || path.startsWith("/") || path.includes("\\") || /^[A-Za-z]:/.test(path)) return false;
  if (new RegExp(CONTROL.source).test(path)) return false;
  return path.split("/").every((part) => part !== "" && part !== "." && part !== "..");
}
