// The pull cursor: standard base64 of JSON {uts, mid, dts}. The engine reads `uts` (the update time
// of the last memo handed out, in seconds) and writes cursors with `mid` 0 and the `dts` it read.

export interface PullCursor {
  uts: number;
  mid: number;
  dts: number;
}

const numberOr0 = (v: unknown) => (typeof v === "number" && Number.isFinite(v) ? v : 0);

/** A missing or unreadable cursor reads as all three 0. */
export function decodeCursor(text: string): PullCursor {
  try {
    const value = JSON.parse(new TextDecoder().decode(Uint8Array.from(atob(text), (c) => c.charCodeAt(0))));
    return { uts: numberOr0(value?.uts), mid: numberOr0(value?.mid), dts: numberOr0(value?.dts) };
  } catch {
    return { uts: 0, mid: 0, dts: 0 };
  }
}

export function encodeCursor(cursor: PullCursor): string {
  return btoa(JSON.stringify({ uts: cursor.uts, mid: cursor.mid, dts: cursor.dts }));
}
