/** A line that is only "!" and a memo link (blanks around allowed). */
export const MEMO_EMBED_PATTERN = /^[ \t]*!\[\[memo:([A-Za-z0-9][A-Za-z0-9-]*)(?<!-)(?:#([^\]|\r\n]+))?(?:\|([^\]\r\n]*))?\]\][ \t]*$/;

/** A line that is only "![[board:" uid "]]" (blanks around allowed). */
export const BOARD_EMBED_PATTERN = /^[ \t]*!\[\[board:([A-Za-z0-9][A-Za-z0-9-]*)(?<!-)\]\][ \t]*$/;

export interface MemoEmbed {
  uid: string;
  anchor: string;
  alias: string;
}

/** The embedded memo of a line that holds only a memo embed; the line stands for the memo, or its anchored block. */
export function parseMemoEmbedLine(line: string): MemoEmbed | undefined {
  const m = MEMO_EMBED_PATTERN.exec(line);
  return m ? { uid: m[1], anchor: m[2] ?? "", alias: (m[3] ?? "").trim() } : undefined;
}

/** The board of a line that holds only a board embed. */
export function parseBoardEmbedLine(line: string): { uid: string } | undefined {
  const m = BOARD_EMBED_PATTERN.exec(line);
  return m ? { uid: m[1] } : undefined;
}
