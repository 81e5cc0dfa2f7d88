import { describe, expect, it } from "vitest";
import { encodeMultipart, newBoundary } from "./multipart";

describe("encodeMultipart", () => {
  it("reads back as the same form: texts, files with their bytes, names that need escaping", async () => {
    const bytes = new Uint8Array(600).map((_, i) => (i % 3 === 0 ? 13 : i % 3 === 1 ? 10 : 255 - (i & 0x7f)));
    const form = new FormData();
    form.append("file", new File([bytes], "voice-1.wav", { type: "audio/wav" }));
    form.append("mode", "final");
    form.append('say "hi"', "你好\r\nworld");
    form.append("empty", "");
    form.append("blob", new Blob([new Uint8Array([1, 2])]), "raw.bin");
    const { bytes: body, contentType } = await encodeMultipart(form, newBoundary());
    expect(contentType).toMatch(/^multipart\/form-data; boundary=----quilvaneFormBoundary[0-9a-f]{32}$/);
    const back = await new Response(body, { headers: { "content-type": contentType } }).formData();
    expect([...back.keys()]).toEqual(["file", "mode", 'say "hi"', "empty", "blob"]);
    const file = back.get("file") as File;
    expect([file.name, file.type]).toEqual(["voice-1.wav", "audio/wav"]);
    expect(new Uint8Array(await file.arrayBuffer())).toEqual(bytes);
    expect(back.get("mode")).toBe("final");
    expect(back.get('say "hi"')).toBe("你好\r\nworld");
    expect(back.get("empty")).toBe("");
    expect((back.get("blob") as File).type).toBe("application/octet-stream");
  });
});
