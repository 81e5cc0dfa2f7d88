// The sentence timeline of a recording, kept beside its audio as JSON text: {"sentences": [...]}.

export interface TimelineSentence {
  text: string;
  /** Seconds from the start of the recording. */
  start: number;
  end: number;
}

/** The timeline's JSON text; no sentences give an empty text. */
export function serializeVoiceTimeline(sentences: readonly TimelineSentence[]): string {
  return sentences.length === 0 ? "" : JSON.stringify({ sentences });
}

const isSentence = (value: unknown): value is TimelineSentence => {
  if (!value || typeof value !== "object") return false;
  const { text, start, end } = value as Record<string, unknown>;
  return typeof text === "string" && text.trim() !== "" && Number.isFinite(start) && Number.isFinite(end);
};

/** The well-formed sentences of a timeline text; anything unreadable gives none. */
export function parseVoiceTimeline(text: string | undefined): TimelineSentence[] {
  if (!text) return [];
  try {
    const sentences = (JSON.parse(text) as { sentences?: unknown } | null)?.sentences;
    if (!Array.isArray(sentences)) return [];
    return sentences.filter(isSentence).map(({ text: t, start, end }) => ({ text: t, start, end }));
  } catch {
    return [];
  }
}
