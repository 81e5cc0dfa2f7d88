// The capture's text so far, kept in local storage so that a reload brings it back as a draft.
import { readStoredJson, removeStored, writeStored } from "../../kit";

export const DICTATION_DRAFT_KEY = "quilvane.dictation-draft.v1";
const MAX_AGE_MS = 604_800_000;

export interface DictationDraft {
  version: 1;
  raw: string;
  note: string | null;
  style: "raw" | "note";
  duration: number;
  marks: number[];
  timeline: string;
  liveActivityStartedAt: number | null;
  updatedAt: number;
}

export type DraftFields = Omit<DictationDraft, "version" | "updatedAt" | "liveActivityStartedAt">;

/** Writes the draft unless it holds neither text nor marks; failures are ignored. */
export function saveDictationDraft(fields: DraftFields, now = Date.now()): void {
  if (fields.raw.trim() === "" && fields.marks.length === 0) return;
  const draft: DictationDraft = {
    version: 1,
    ...fields,
    duration: Math.max(0, Math.round(fields.duration)),
    liveActivityStartedAt: null,
    updatedAt: now,
  };
  writeStored(DICTATION_DRAFT_KEY, JSON.stringify(draft));
}

export function clearDictationDraft(): void {
  removeStored(DICTATION_DRAFT_KEY);
}

const isNumber = (v: unknown): v is number => typeof v === "number" && Number.isFinite(v);

/** The stored draft, or none when it is missing, malformed, empty or older than seven days (then removed). */
export function loadDictationDraft(now = Date.now()): DictationDraft | null {
  const value = readStoredJson(DICTATION_DRAFT_KEY);
  if (!value || typeof value !== "object" || Array.isArray(value)) return null;
  const d = value as Record<string, unknown>;
  if (d.version !== 1 || typeof d.raw !== "string" || (d.style !== "raw" && d.style !== "note")) return null;
  if (d.note !== null && typeof d.note !== "string") return null;
  if (!isNumber(d.duration) || !isNumber(d.updatedAt)) return null;
  const marks = (Array.isArray(d.marks) ? d.marks : []).filter((m): m is number => isNumber(m) && m >= 0).sort((a, b) => a - b);
  if (d.raw.trim() === "" && marks.length === 0) return null;
  if (now - d.updatedAt > MAX_AGE_MS) {
    clearDictationDraft();
    return null;
  }
  const note = typeof d.note === "string" && d.note.trim() !== "" ? d.note : null;
  const started = d.liveActivityStartedAt;
  return {
    version: 1,
    raw: d.raw,
    note,
    style: d.style === "note" && note !== null ? "note" : "raw",
    duration: d.duration,
    marks,
    timeline: typeof d.timeline === "string" ? d.timeline : "",
    liveActivityStartedAt: typeof started === "number" && Number.isSafeInteger(started) && started > 0 ? started : null,
    updatedAt: d.updatedAt,
  };
}
