import { isAttachmentName } from "./ids";
import { collapseBreaks, splitLines } from "./lines";

// Attachment names are "attachments/" followed by letters, digits, "_" and "-"; markers with any other name are not markers.
const NAME = String.raw`(attachments\/[A-Za-z0-9_-]+)`;
const IMAGE = new RegExp(String.raw`<!--img:${NAME}(?:[ \t]+width=(\d{1,3}))?[ \t]*-->`, "g");
const AUDIO = new RegExp(String.raw`<!--audio:${NAME}[ \t]*-->`, "g");
const VIDEO = new RegExp(String.raw`<!--video:${NAME}(?:[ \t]+poster:${NAME})?(?:[ \t]+duration:(\d+))?[ \t]*-->`, "g");
const VIDEO_LINK = new RegExp(String.raw`<!--video-link:${NAME}[ \t]+href:([^\s>]+)[ \t]*-->`, "g");
const FILE = new RegExp(String.raw`<!--file:${NAME}[ \t]*-->`, "g");

export const MARKER_OPENINGS: readonly string[] = ["<!--img:", "<!--audio:", "<!--video:", "<!--video-link:", "<!--file:"];

export interface MarkerMatch {
  name: string;
  index: number;
  raw: string;
}
export interface ImageMarkerMatch extends MarkerMatch {
  width?: number;
}
export interface VideoMarkerMatch extends MarkerMatch {
  posterName?: string;
  durationSeconds?: number;
}
export interface VideoLinkMarkerMatch extends MarkerMatch {
  posterName: string;
  href: string;
}

/** A display width: a whole number from 1 to 100, else none. */
export function validWidth(width: number | string | undefined): number | undefined {
  const n = typeof width === "string" ? Number(width) : width;
  return n !== undefined && Number.isInteger(n) && n >= 1 && n <= 100 ? n : undefined;
}

function matches(content: string, pattern: RegExp): RegExpExecArray[] {
  return [...content.matchAll(pattern)];
}

const base = (m: RegExpExecArray): MarkerMatch => ({ name: m[1], index: m.index, raw: m[0] });

export function findImageMarkers(content: string): ImageMarkerMatch[] {
  return matches(content, IMAGE).map((m) => {
    const width = validWidth(m[2]);
    return width === undefined ? base(m) : { ...base(m), width };
  });
}

export function findAudioMarkers(content: string): MarkerMatch[] {
  return matches(content, AUDIO).map(base);
}

export function findVideoMarkers(content: string): VideoMarkerMatch[] {
  return matches(content, VIDEO).map((m) => ({
    ...base(m),
    ...(m[2] ? { posterName: m[2] } : {}),
    ...(m[3] ? { durationSeconds: Number(m[3]) } : {}),
  }));
}

export function findVideoLinkMarkers(content: string): VideoLinkMarkerMatch[] {
  return matches(content, VIDEO_LINK).map((m) => ({ ...base(m), posterName: m[1], href: m[2] }));
}

export function findFileMarkers(content: string): MarkerMatch[] {
  return matches(content, FILE).map(base);
}

/** "<!--img:" name "-->", with " width=" and the width when it is a whole number from 1 to 100; empty for a name that is not an attachment name. */
export function imageMarker(name: string, width?: number): string {
  if (!isAttachmentName(name)) return "";
  const w = validWidth(width);
  return w === undefined ? `<!--img:${name}-->` : `<!--img:${name} width=${w}-->`;
}

export function audioMarker(name: string): string {
  return isAttachmentName(name) ? `<!--audio:${name}-->` : "";
}

/** The duration is read from video markers but never written. */
export function videoMarker(name: string, posterName?: string): string {
  if (!isAttachmentName(name)) return "";
  return posterName && isAttachmentName(posterName) ? `<!--video:${name} poster:${posterName}-->` : `<!--video:${name}-->`;
}

export function fileMarker(name: string): string {
  return isAttachmentName(name) ? `<!--file:${name}-->` : "";
}

const MIDI_TYPES: readonly string[] = ["audio/midi", "audio/mid", "audio/x-midi", "application/x-midi"];

/** The marker the composer writes for a file of a media type: audio (MIDI aside), video, image (also for no type), else file. */
export function markerForFile(name: string, type: string): string {
  if (type.startsWith("audio/") && !MIDI_TYPES.includes(type)) return audioMarker(name);
  if (type.startsWith("video/")) return videoMarker(name);
  if (type === "" || type.startsWith("image/")) return imageMarker(name);
  return fileMarker(name);
}

/** True when the content holds any marker opening. */
export function hasAttachmentMarkers(content: string): boolean {
  return MARKER_OPENINGS.some((opening) => content.includes(opening));
}

/** The single match of a line that holds nothing but it (blanks around allowed). */
function onlyOnLine<T extends MarkerMatch>(line: string, found: T[]): T | undefined {
  return found.length === 1 && found[0].raw === line.trim() ? found[0] : undefined;
}

export function imageMarkerLine(line: string): ImageMarkerMatch | undefined {
  return onlyOnLine(line, findImageMarkers(line));
}
export function audioMarkerLine(line: string): MarkerMatch | undefined {
  return onlyOnLine(line, findAudioMarkers(line));
}
export function videoMarkerLine(line: string): VideoMarkerMatch | undefined {
  return onlyOnLine(line, findVideoMarkers(line));
}
export function fileMarkerLine(line: string): MarkerMatch | undefined {
  return onlyOnLine(line, findFileMarkers(line));
}

/** The attachment name of a line that holds only an image marker, else null. */
export function imageMarkerLineName(line: string): string | null {
  return imageMarkerLine(line)?.name ?? null;
}

/** An image-marker line rewritten with a new width (none removes it); other lines come back unchanged. */
export function setImageMarkerWidth(line: string, width?: number): string {
  const m = imageMarkerLine(line);
  return m ? line.slice(0, m.index) + imageMarker(m.name, width) + line.slice(m.index + m.raw.length) : line;
}

/** The distinct attachment names the markers of a content refer to (video posters included), in order. */
export function collectMarkerNames(content: string): string[] {
  if (!hasAttachmentMarkers(content)) return [];
  const found: { index: number; name: string }[] = [];
  for (const m of [
    ...findImageMarkers(content),
    ...findAudioMarkers(content),
    ...findFileMarkers(content),
    ...findVideoLinkMarkers(content),
  ]) {
    found.push(m);
  }
  for (const m of findVideoMarkers(content)) {
    found.push(m);
    if (m.posterName) found.push({ index: m.index + 1, name: m.posterName });
  }
  found.sort((a, b) => a.index - b.index);
  return [...new Set(found.map((f) => f.name))];
}

/** Drops the lines that hold only an audio marker, collapses runs of line breaks to two and trims. */
export function removeAudioMarkerLines(content: string): string {
  const lines = splitLines(content);
  const kept = lines.filter((l) => !audioMarkerLine(l.text)).map((l) => content.slice(l.from, l.end));
  return collapseBreaks(kept.join("")).trim();
}

/** Drops the lines that hold only a marker of `name` (a video's own name, not its poster), collapses runs of line breaks to two and trims the end. */
export function removeMarkerLinesOf(content: string, name: string): string {
  const marks = (text: string) =>
    [imageMarkerLine, audioMarkerLine, videoMarkerLine, fileMarkerLine].some((line) => line(text)?.name === name);
  const lines = splitLines(content);
  const kept = lines.filter((l) => !marks(l.text)).map((l) => content.slice(l.from, l.end));
  return kept.length === lines.length ? content : collapseBreaks(kept.join("")).trimEnd();
}

const NAME_IN_MARKER = /(<!--(?:img|audio|video|video-link|file):|[ \t]poster:)(attachments\/[A-Za-z0-9_-]+)(?=[ \t]|-->)/g;

/**
 * Rewrites the marker names found in `renames` (old name to new name) in every kind of marker, valid
 * widths and the rest of each marker kept; `changed` counts the names rewritten. New names that are not attachment names are not written.
 */
export function relinkAttachmentMarkers(content: string, renames: ReadonlyMap<string, string>): { content: string; changed: number } {
  if (renames.size === 0 || !hasAttachmentMarkers(content)) return { content, changed: 0 };
  const markers = [
    ...findImageMarkers(content),
    ...findAudioMarkers(content),
    ...findVideoMarkers(content),
    ...findVideoLinkMarkers(content),
    ...findFileMarkers(content),
  ].sort((a, b) => a.index - b.index);
  let changed = 0;
  let out = "";
  let at = 0;
  for (const m of markers) {
    let raw = m.raw.replace(NAME_IN_MARKER, (whole, lead: string, name: string) => {
      const next = renames.get(name);
      if (next === undefined || next === name || !isAttachmentName(next)) return whole;
      changed += 1;
      return lead + next;
    });
    // A renamed picture is written anew: a width outside 1 to 100 does not survive.
    if (raw !== m.raw && raw.startsWith("<!--img:")) raw = imageMarker(renames.get(m.name) ?? m.name, (m as ImageMarkerMatch).width);
    out += content.slice(at, m.index) + raw;
    at = m.index + m.raw.length;
  }
  return { content: out + content.slice(at), changed };
}
