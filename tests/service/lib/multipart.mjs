// A multipart/form-data reader for the upload channel. Header parameters are read as RFC 7578
// quoted strings: a backslash quotes the next character (`filename="a \"b\".png"` names
// `a "b".png`).

/**
 * @typedef {{name: string, filename?: string, type: string, bytes: Buffer}} Part
 * @param {string | undefined} contentType @param {Buffer} body
 * @returns {Map<string, Part>} the parts by field name; empty when the body is not a form
 */
export function readMultipart(contentType, body) {
  const parts = new Map();
  const boundary = /boundary=(?:"([^"]+)"|([^;\s]+))/i.exec(contentType ?? "");
  if (!boundary) return parts;
  const delimiter = Buffer.from(`--${boundary[1] ?? boundary[2]}`);
  let at = body.indexOf(delimiter);
  while (at >= 0) {
    const start = at + delimiter.length;
    if (body.subarray(start, start + 2).toString() === "--") break;
    const next = body.indexOf(delimiter, start);
    if (next < 0) break;
    const part = readPart(body.subarray(start + 2, next - 2));
    if (part) parts.set(part.name, part);
    at = next;
  }
  return parts;
}

/** @param {Buffer} raw @returns {Part | undefined} */
function readPart(raw) {
  const end = raw.indexOf("\r\n\r\n");
  if (end < 0) return undefined;
  const headers = new Map();
  for (const line of raw.subarray(0, end).toString("utf8").split("\r\n")) {
    const colon = line.indexOf(":");
    if (colon > 0)
      headers.set(
        line.slice(0, colon).trim().toLowerCase(),
        line.slice(colon + 1).trim(),
      );
  }
  const params = parameters(headers.get("content-disposition") ?? "");
  const name = params.get("name");
  if (name === undefined) return undefined;
  return {
    name,
    filename: params.get("filename"),
    type: headers.get("content-type") ?? "",
    bytes: raw.subarray(end + 4),
  };
}

/** The parameters of a header value such as `form-data; name="file"; filename="a.png"`. @param {string} value */
function parameters(value) {
  const out = new Map();
  let i = value.indexOf(";");
  while (i >= 0 && i < value.length) {
    const eq = value.indexOf("=", i);
    if (eq < 0) break;
    const key = value
      .slice(i + 1, eq)
      .trim()
      .toLowerCase();
    let text = "";
    let j = eq + 1;
    if (value[j] === '"') {
      for (j += 1; j < value.length && value[j] !== '"'; j += 1)
        text += value[j] === "\\" ? (value[++j] ?? "") : value[j];
      j += 1;
    } else {
      const stop = value.indexOf(";", j);
      text = value.slice(j, stop < 0 ? value.length : stop).trim();
      j = stop < 0 ? value.length : stop;
    }
    out.set(key, text);
    i = value.indexOf(";", j);
  }
  return out;
}
