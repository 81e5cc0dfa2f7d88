// Voice summaries and mind maps as the service answers them and as the memo keeps them: the checks
// that accept or clean an answer, and the plain text a summary is copied as.
import { normaliseClipMindmap } from "../../clipping";
import { AIRequestError } from "../../frame/service/ai-client";

export interface VoiceSummary {
  gist: string;
  points: string[];
  overview?: string;
  keyFacts?: string[];
  note?: string;
}

export interface VoiceMindmap {
  root: string;
  branches: { title: string; children: string[] }[];
}

const MAX_POINTS = 5;

const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === "object" && value !== null && !Array.isArray(value);

/** Trimmed non-blank texts, later repeats dropped. */
export function distinctTexts(values: readonly unknown[]): string[] {
  const out: string[] = [];
  for (const value of values) {
    if (typeof value !== "string") continue;
    const text = value.trim();
    if (text && !out.includes(text)) out.push(text);
  }
  return out;
}

const blankToUndefined = (value: unknown) => (typeof value === "string" && value.trim() ? value.trim() : undefined);

/** A summary when `value` has a gist and at least `minPoints` distinct points; null otherwise. */
export function parseVoiceSummary(value: unknown, minPoints: number): VoiceSummary | null {
  if (!isRecord(value) || typeof value.gist !== "string" || !value.gist.trim() || !Array.isArray(value.points)) return null;
  const points = distinctTexts(value.points);
  if (points.length < minPoints) return null;
  const summary: VoiceSummary = { gist: value.gist.trim(), points };
  const overview = blankToUndefined(value.overview);
  if (overview) summary.overview = overview;
  const note = blankToUndefined(value.note);
  if (note) summary.note = note;
  if (Array.isArray(value.keyFacts) && value.keyFacts.every((f) => typeof f === "string")) {
    const facts = distinctTexts(value.keyFacts);
    if (facts.length > 0) summary.keyFacts = facts;
  }
  return summary;
}

/** A service summary: two points at least ("ai_parse" otherwise), five at most. */
export function serviceSummary(value: unknown): VoiceSummary {
  const summary = parseVoiceSummary(value, 2);
  if (!summary) throw new AIRequestError("ai_parse");
  return { ...summary, points: summary.points.slice(0, MAX_POINTS) };
}

/** A cleaned mind map: trimmed, branches with a title and children only, bounded; "ai_parse" below two branches. */
export function cleanMindmap(value: unknown): VoiceMindmap {
  const text = (v: unknown) => (typeof v === "string" ? v : "");
  const raw = isRecord(value) && Array.isArray(value.branches) ? value.branches : [];
  return normaliseClipMindmap({
    root: isRecord(value) ? text(value.root) : "",
    branches: raw.filter(isRecord).map((b) => ({ title: text(b.title), children: Array.isArray(b.children) ? b.children : [] })),
  });
}

/** Whether a cached mind map has the expected shape (texts and lists of texts). */
export function isMindmapShape(value: unknown): value is VoiceMindmap {
  return (
    isRecord(value) &&
    typeof value.root === "string" &&
    Array.isArray(value.branches) &&
    value.branches.every(
      (b) => isRecord(b) && typeof b.title === "string" && Array.isArray(b.children) && b.children.every((c) => typeof c === "string"),
    )
  );
}

export interface SummaryLabels {
  overview: string;
  points: string;
  keyFacts: string;
  note: string;
}

/** A summary as plain text, its sections headed by `labels`. */
export function summaryToText(summary: VoiceSummary, labels: SummaryLabels): string {
  if (!summary.overview && !summary.keyFacts && !summary.note) return [summary.gist, ...summary.points.map((p) => `· ${p}`)].join("\n");
  const parts = [summary.gist];
  if (summary.overview) parts.push(`${labels.overview}\n${summary.overview}`);
  if (summary.points.length) parts.push(`${labels.points}\n${summary.points.map((p, i) => `${i + 1}. ${p}`).join("\n")}`);
  if (summary.keyFacts) parts.push(`${labels.keyFacts}\n${summary.keyFacts.map((f) => `- ${f}`).join("\n")}`);
  if (summary.note) parts.push(`${labels.note}: ${summary.note}`);
  return parts.join("\n\n");
}
