// A form as a multipart/form-data body, encoded the way browsers send one: every field in order,
// texts as UTF-8, files with their name and type. The shell's fetch needs it because the web view
// cannot read a form that holds a file back out of a request ("Unable to read form data blob").

/** A boundary no field's bytes are expected to hold. */
export const newBoundary = (): string => `----quilvaneFormBoundary${crypto.randomUUID().replaceAll("-", "")}`;

// A name inside a quoted header parameter: line breaks and quotes are percent-escaped.
const quoted = (name: string) => name.replaceAll("\r", "%0D").replaceAll("\n", "%0A").replaceAll('"', "%22");

/** The form's body between `boundary` lines, and the content type that names the boundary. */
export async function encodeMultipart(form: FormData, boundary: string): Promise<{ bytes: Uint8Array<ArrayBuffer>; contentType: string }> {
  const encoder = new TextEncoder();
  const parts: Uint8Array[] = [];
  for (const [name, value] of form) {
    const disposition = `--${boundary}\r\nContent-Disposition: form-data; name="${quoted(name)}"`;
    if (typeof value === "string") parts.push(encoder.encode(`${disposition}\r\n\r\n${value}\r\n`));
    else {
      const type = value.type || "application/octet-stream";
      parts.push(encoder.encode(`${disposition}; filename="${quoted(value.name)}"\r\nContent-Type: ${type}\r\n\r\n`));
      parts.push(new Uint8Array(await value.arrayBuffer()), encoder.encode("\r\n"));
    }
  }
  parts.push(encoder.encode(`--${boundary}--\r\n`));
  const bytes = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let at = 0;
  for (const part of parts) {
    bytes.set(part, at);
    at += part.length;
  }
  return { bytes, contentType: `multipart/form-data; boundary=${boundary}` };
}
