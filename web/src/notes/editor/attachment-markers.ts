// The marker lines the composer writes into a memo's text: one for each file it adds, so that the saved
// memo shows it, and the edited voice memo's recording, so that its player stays anchored in the text.
import { collectMarkerNames, findAudioMarkers, markerForFile, type Attachment } from "../content";

/** Appends the lines after a blank line (after right-trimming the text). */
function appendLines(content: string, lines: readonly string[]): string {
  if (lines.length === 0) return content;
  const text = content.trimEnd();
  return `${text}${text ? "\n\n" : ""}${lines.join("\n")}`;
}

/**
 * The text with a marker line for each added file whose attachment its markers do not name yet:
 * `types[n]` is the media type of the file that became `records[n]`.
 */
export function withFileMarkers(content: string, types: readonly string[], records: readonly Attachment[]): string {
  const named = new Set(collectMarkerNames(content));
  const lines = records.flatMap((record, n) => {
    const marker = named.has(record.name ?? "") ? "" : markerForFile(record.name ?? "", types[n] ?? record.type ?? "");
    return marker ? [marker] : [];
  });
  return appendLines(content, lines);
}

const anchored = new Set<string>();

/**
 * An edited memo's text with the marker line of each audio attachment that has a timeline or marks
 * and no marker in the text, once per memo and attachment in a page's life.
 */
export function withVoiceMarkers(memoName: string, content: string, attachments: readonly Attachment[]): string {
  const marked = new Set(findAudioMarkers(content).map((m) => m.name));
  const missing = attachments.filter((a) => {
    const name = a.name ?? "";
    const voice = !!a.voiceTimeline || (a.voiceMarks?.length ?? 0) > 0;
    return (a.type ?? "").startsWith("audio/") && voice && !marked.has(name) && !anchored.has(`${memoName}|${name}`);
  });
  for (const a of missing) anchored.add(`${memoName}|${a.name ?? ""}`);
  return withFileMarkers(content, [], missing);
}
