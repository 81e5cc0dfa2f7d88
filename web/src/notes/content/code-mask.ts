import { splitLines, type Line } from "./lines";

/** A half-open range of offsets. */
export type Range = readonly [from: number, to: number];

/**
 * The part [from, to) of the content with the parts of the sorted ranges inside it replaced by blanks of the
 * same length (line breaks kept), so positions stay valid. `hint` carries the search on for growing parts.
 */
export function maskRangesIn(content: string, ranges: readonly Range[], from: number, to: number, hint = { at: 0 }): string {
  while (hint.at < ranges.length && ranges[hint.at][1] <= from) hint.at += 1;
  const parts: string[] = [];
  let at = from;
  for (let k = hint.at; k < ranges.length && ranges[k][0] < to; k += 1) {
    const start = Math.max(ranges[k][0], from);
    const end = Math.min(ranges[k][1], to);
    parts.push(content.slice(at, start));
    const code = content.slice(start, end);
    parts.push(code.includes("\n") || code.includes("\r") ? code.replace(/[^\r\n]/g, " ") : " ".repeat(end - start));
    at = end;
  }
  if (parts.length === 0) return content.slice(from, to);
  parts.push(content.slice(at, to));
  return parts.join("");
}

/** The content with the sorted ranges replaced by blanks of the same length (line breaks kept), so positions stay valid. */
function maskRanges(content: string, ranges: readonly Range[]): string {
  return ranges.length === 0 ? content : maskRangesIn(content, ranges, 0, content.length);
}

/**
 * The code regions the link operations ignore, in order: every region from three backticks to the next three
 * backticks, and every span from a backtick to the next backtick on the same line.
 */
export function simpleCodeRanges(content: string): Range[] {
  const ranges: Range[] = [];
  let i = content.indexOf("`");
  while (i >= 0) {
    let next: number;
    if (content.startsWith("```", i)) {
      const close = content.indexOf("```", i + 3);
      next = close < 0 ? i + 3 : close + 3;
      if (close >= 0) ranges.push([i, next]);
    } else {
      const close = content.indexOf("`", i + 1);
      const nl = content.indexOf("\n", i + 1);
      const closed = close >= 0 && (nl < 0 || close < nl);
      next = closed ? close + 1 : i + 1;
      if (closed) ranges.push([i, next]);
    }
    i = content.indexOf("`", next);
  }
  return ranges;
}

/** Link masker: the regions of `simpleCodeRanges` become blanks. */
export function maskCodeSimple(content: string): string {
  return maskRanges(content, simpleCodeRanges(content));
}

/** True when sorted, non-overlapping ranges touch [from, to); `hint` carries the search on for growing positions. */
export function overlapsAny(ranges: readonly Range[], from: number, to: number, hint = { at: 0 }): boolean {
  while (hint.at < ranges.length && ranges[hint.at][1] <= from) hint.at += 1;
  const r = ranges[hint.at];
  return r !== undefined && r[0] < to;
}

interface Fence {
  char: string;
  count: number;
}

/** The fence a line opens: three or more backticks or tildes after at most three spaces. */
function fenceOpen(text: string): Fence | undefined {
  let i = 0;
  while (i < 3 && text[i] === " ") i += 1;
  const c = text[i];
  if (c !== "`" && c !== "~") return undefined;
  let j = i;
  while (text[j] === c) j += 1;
  return j - i >= 3 ? { char: c, count: j - i } : undefined;
}

/** Whether a line closes the fence: the same character at least as many times after at most three spaces, and nothing else. */
function closesFence(text: string, fence: Fence): boolean {
  let i = 0;
  while (i < 3 && text[i] === " ") i += 1;
  let j = i;
  while (text[j] === fence.char) j += 1;
  return j - i >= fence.count && text.slice(j).trim() === "";
}

/** For each line, whether it belongs to a fenced code block (fence lines included; an unclosed fence runs to the end). */
export function fencedLines(lines: readonly Line[]): boolean[] {
  const inside = new Array<boolean>(lines.length).fill(false);
  let open: Fence | undefined;
  lines.forEach((line, n) => {
    if (open) {
      inside[n] = true;
      if (closesFence(line.text, open)) open = undefined;
      return;
    }
    open = fenceOpen(line.text);
    inside[n] = open !== undefined;
  });
  return inside;
}

/** Inline code spans in content[from, to): a run of backticks closed by the next run of the same length. */
function spanRanges(content: string, from: number, to: number, out: Range[]): void {
  const runs: { at: number; length: number }[] = [];
  let i = content.indexOf("`", from);
  while (i >= 0 && i < to) {
    let j = i;
    while (j < to && content[j] === "`") j += 1;
    runs.push({ at: i, length: j - i });
    i = content.indexOf("`", j);
  }
  // Per run length, the positions of the runs of that length, so each run finds its closer without a rescan.
  const byLength = new Map<number, number[]>();
  runs.forEach((run, k) => {
    const list = byLength.get(run.length);
    if (list) list.push(k);
    else byLength.set(run.length, [k]);
  });
  const cursor = new Map<number, number>();
  let k = 0;
  while (k < runs.length) {
    const run = runs[k];
    const list = byLength.get(run.length) ?? [];
    let c = cursor.get(run.length) ?? 0;
    while (c < list.length && list[c] <= k) c += 1;
    cursor.set(run.length, c);
    if (c >= list.length) {
      k += 1;
      continue;
    }
    const close = runs[list[c]];
    out.push([run.at, close.at + close.length]);
    k = list[c] + 1;
  }
}

/** The code regions the footnote operations ignore: fenced blocks (whole lines) and inline spans, in order. */
export function strictCodeRanges(content: string): Range[] {
  const ranges: Range[] = [];
  if (!content.includes("`") && !content.includes("~")) return ranges;
  const lines = splitLines(content);
  const fenced = fencedLines(lines);
  let segmentFrom = 0;
  lines.forEach((line, n) => {
    if (!fenced[n]) return;
    spanRanges(content, segmentFrom, line.from, ranges);
    ranges.push([line.from, line.end]);
    segmentFrom = line.end;
  });
  spanRanges(content, segmentFrom, content.length, ranges);
  return ranges;
}

/** Footnote masker: the regions of `strictCodeRanges` become blanks. */
export function maskCodeStrict(content: string): string {
  return maskRanges(content, strictCodeRanges(content));
}
