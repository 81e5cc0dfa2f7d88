// The voice AI cache line at the end of a memo: one HTML comment carrying the summary, the mind map
// and the fingerprint of the text they were made from, as base64url JSON.
import { isMindmapShape, parseVoiceSummary, type VoiceMindmap, type VoiceSummary } from "./summary";
import { stripSummaryBlock } from "./summary-block";

export const CACHE_PREFIX = "<!--voice-ai-cache:";

export interface VoiceAiCache {
  summary: VoiceSummary | null;
  mindmap: VoiceMindmap | null;
  fingerprint?: string;
}

const CACHE_LINE = /^[ \t]*<!--voice-ai-cache:([^>\r\n]*)-->[ \t]*\r?$/;

function toBase64Url(text: string): string {
  let binary = "";
  for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
  return btoa(binary).replaceAll("+", "-").replaceAll("/", "_").replace(/=+$/, "");
}

function fromBase64Url(payload: string): string {
  const binary = atob(payload.replaceAll("-", "+").replaceAll("_", "/"));
  return new TextDecoder("utf-8", { fatal: true }).decode(Uint8Array.from(binary, (c) => c.charCodeAt(0)));
}

export const isCacheLine = (line: string) => CACHE_LINE.test(line);

/** The first cache line's record, or null when there is none or it holds neither part. */
export function readVoiceAiCache(content: string): VoiceAiCache | null {
  for (const line of content.split("\n")) {
    const match = CACHE_LINE.exec(line);
    if (!match) continue;
    let record: Record<string, unknown>;
    try {
      record = JSON.parse(fromBase64Url(match[1])) as Record<string, unknown>;
    } catch {
      return null;
    }
    if (typeof record !== "object" || record === null) return null;
    const rawSummary = record.summary as { points?: unknown } | null | undefined;
    const summary = rawSummary && Array.isArray(rawSummary.points) ? parseVoiceSummary(rawSummary, 0) : null;
    const mindmap = isMindmapShape(record.mindmap) ? record.mindmap : null;
    if (!summary && !mindmap) return null;
    const cache: VoiceAiCache = { summary, mindmap };
    if (typeof record.fingerprint === "string" && record.fingerprint) cache.fingerprint = record.fingerprint;
    return cache;
  }
  return null;
}

/** The content without cache lines, trailing blank lines, and with runs of blank lines collapsed. */
export function stripVoiceAiCache(content: string): string {
  const lines = content.split("\n");
  while (lines.length > 0 && (isCacheLine(lines[lines.length - 1]) || lines[lines.length - 1].trim() === "")) lines.pop();
  const kept = lines.filter((l) => !isCacheLine(l));
  return kept.join("\n").replace(/\r?\n(?:[ \t]*\r?\n){2,}/g, (run) => (run.startsWith("\r") ? "\r\n\r\n" : "\n\n"));
}

/** The content with the record's cache line (replacing the first one, else appended); without either part, the line is removed. */
export function writeVoiceAiCache(content: string, record: VoiceAiCache): string {
  if (!record.summary && !record.mindmap) return stripVoiceAiCache(content);
  const crlf = content.includes("\r\n");
  const eol = crlf ? "\r\n" : "\n";
  const body: VoiceAiCache = { summary: record.summary, mindmap: record.mindmap };
  if (record.fingerprint) body.fingerprint = record.fingerprint;
  const line = `${CACHE_PREFIX}${toBase64Url(JSON.stringify(body))}-->${crlf ? "\r" : ""}`;
  const lines = content.split("\n");
  const at = lines.findIndex(isCacheLine);
  if (at >= 0) {
    lines[at] = line;
    return lines.join("\n");
  }
  const text = content.replace(/[ \t]+$/, "");
  if (text === "" || /(?:^|\n)[ \t]*\r?\n$/.test(text)) return text + line;
  return text + (text.endsWith("\n") ? eol : eol + eol) + line;
}

/** FNV-1a (32 bits) over the UTF-16 units of the content without cache lines, summary block and white space. */
export function contentFingerprint(content: string): string {
  const text = stripSummaryBlock(stripVoiceAiCache(content)).replace(/\s+/g, "");
  let hash = 2166136261;
  for (let i = 0; i < text.length; i++) {
    hash ^= text.charCodeAt(i);
    hash = Math.imul(hash, 16777619) >>> 0;
  }
  return hash.toString(16).padStart(8, "0");
}
