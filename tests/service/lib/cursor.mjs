// The sync cursor: standard base64 of JSON {uts, mid, dts}: the update time and sequence number
// of the last memo handed out, and the delete time of the last tombstone handed out.

/** @param {string} text @returns {{uts: number, mid: number, dts: number}} */
export function decodeCursor(text) {
  const zero = { uts: 0, mid: 0, dts: 0 };
  if (!text) return zero;
  try {
    const value = JSON.parse(Buffer.from(text, "base64").toString("utf8"));
    const num = (/** @type {unknown} */ v) =>
      typeof v === "number" && Number.isFinite(v) ? v : 0;
    return { uts: num(value.uts), mid: num(value.mid), dts: num(value.dts) };
  } catch {
    return zero;
  }
}

/** @param {{uts: number, mid: number, dts: number}} cursor */
export function encodeCursor({ uts, mid, dts }) {
  return Buffer.from(JSON.stringify({ uts, mid, dts }), "utf8").toString(
    "base64",
  );
}
