/** One line of a content: its text without the line end, where it starts, where its text ends and where the next line starts. */
export interface Line {
  text: string;
  from: number;
  to: number;
  end: number;
}

/** The line end that writes into a content use: "\r\n" when the content already holds one, else "\n". */
export function lineEndOf(content: string): "\r\n" | "\n" {
  return content.includes("\r\n") ? "\r\n" : "\n";
}

/** Splits at "\n" (a "\r" before it belongs to the line end). An empty content is one empty line. */
export function splitLines(content: string): Line[] {
  const lines: Line[] = [];
  let from = 0;
  for (;;) {
    const nl = content.indexOf("\n", from);
    if (nl < 0) {
      lines.push({ text: content.slice(from), from, to: content.length, end: content.length });
      return lines;
    }
    const to = nl > from && content.charCodeAt(nl - 1) === 13 ? nl - 1 : nl;
    lines.push({ text: content.slice(from, to), from, to, end: nl + 1 });
    from = nl + 1;
  }
}

const CHUNK_CHARS = 16_384;

/**
 * The content cut into runs of whole lines of about `size` characters ([from, to) offsets; each run but the
 * last ends after its "\n"). Work done run by run on a long content builds no full-size copy of it for each
 * step: in the engine, a string above 128 KiB costs about a millisecond to make, whatever it holds.
 */
export function lineChunks(content: string, size = CHUNK_CHARS): [from: number, to: number][] {
  const chunks: [number, number][] = [];
  let from = 0;
  while (from < content.length) {
    const nl = from + size < content.length ? content.indexOf("\n", from + size) : -1;
    const to = nl < 0 ? content.length : nl + 1;
    chunks.push([from, to]);
    from = to;
  }
  return chunks;
}

/** True for a line that holds nothing but blanks. */
export function isBlank(text: string): boolean {
  return text.trim() === "";
}

/** Collapses every run of three or more consecutive line breaks ("\n" or "\r\n") to two, in the run's own line end. */
export function collapseBreaks(text: string): string {
  let out = "";
  let i = 0;
  while (i < text.length) {
    let j = i;
    let breaks = 0;
    let crlf = false;
    for (;;) {
      if (text[j] === "\n") j += 1;
      else if (text[j] === "\r" && text[j + 1] === "\n") {
        j += 2;
        crlf = true;
      } else break;
      breaks += 1;
    }
    if (breaks === 0) {
      out += text[i];
      i += 1;
    } else {
      out += breaks >= 3 ? (crlf ? "\r\n\r\n" : "\n\n") : text.slice(i, j);
      i = j;
    }
  }
  return out;
}

/** The text without the line breaks at its end. */
export function dropTrailingBreaks(text: string): string {
  let end = text.length;
  while (end > 0 && (text[end - 1] === "\n" || text[end - 1] === "\r")) end -= 1;
  return text.slice(0, end);
}

/** The text without the blanks (spaces and tabs) at its end. */
export function trimBlanksEnd(text: string): string {
  let end = text.length;
  while (end > 0 && (text[end - 1] === " " || text[end - 1] === "\t")) end -= 1;
  return text.slice(0, end);
}
