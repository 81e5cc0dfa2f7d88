// The cache line's place and payload, and the content fingerprint.
import { describe, expect, it } from "vitest";
import { CACHE_PREFIX, contentFingerprint, readVoiceAiCache, stripVoiceAiCache, writeVoiceAiCache } from "./cache";

const summary = { gist: "Gist", points: ["a", "b"] };
const mindmap = { root: "R", branches: [{ title: "T", children: ["c"] }] };

/** FNV-1a 32 over UTF-16 units, written the long way as the reference. */
function reference(text: string): string {
  let h = 0x811c9dc5n;
  for (const unit of Array.from({ length: text.length }, (_, i) => text.charCodeAt(i))) {
    h ^= BigInt(unit);
    h = (h * 16777619n) % 2n ** 32n;
  }
  return h.toString(16).padStart(8, "0");
}

describe("contentFingerprint", () => {
  it.each([
    ["", "811c9dc5"],
    ["a", "e40c292c"],
    ["foobar", "bf9cf968"],
  ])("of %j is %s (the published FNV-1a values)", (text, hash) => {
    expect(contentFingerprint(text)).toBe(hash);
  });

  it.each([
    ["会议纪要 😀 第二段", "会议纪要😀第二段"],
    ["a b\n\n c\t", "abc"],
    ["> **Summary · AI**\n> gist line\n\nBody text", "Bodytext"],
    [`Body\n\n${CACHE_PREFIX}eyJ9-->`, "Body"],
  ])("hashes %j as %j without white space, cache line and summary block", (content, hashed) => {
    expect(contentFingerprint(content)).toBe(reference(hashed));
  });

  it("changes when a word changes, not when blanks or line breaks are added", () => {
    const base = contentFingerprint("we meet on Monday");
    expect(contentFingerprint("we  meet\n\non Monday ")).toBe(base);
    expect(contentFingerprint("we meet on Tuesday")).not.toBe(base);
  });
});

describe("the cache line", () => {
  it.each([
    ["text", "text\n\n"],
    ["text\n", "text\n\n"],
    ["text\n\n", "text\n\n"],
    ["", ""],
    ["text  \t", "text\n\n"],
  ])("is appended to %j after %j", (content, before) => {
    const written = writeVoiceAiCache(content, { summary, mindmap: null });
    expect(written.startsWith(before + CACHE_PREFIX)).toBe(true);
    expect(written.endsWith("-->")).toBe(true);
  });

  it("ends with a carriage return in CRLF content and replaces only the first line", () => {
    const first = writeVoiceAiCache("a\r\nb", { summary, mindmap: null });
    expect(first).toMatch(/^a\r\nb\r\n\r\n<!--voice-ai-cache:[A-Za-z0-9_-]+-->\r$/);
    const second = writeVoiceAiCache(first, { summary, mindmap, fingerprint: "0badf00d" });
    expect(second.split("\n").filter((l) => l.includes(CACHE_PREFIX))).toHaveLength(1);
    expect(readVoiceAiCache(second)).toEqual({ summary, mindmap, fingerprint: "0badf00d" });
  });

  it("round-trips non-Latin text through base64url without padding", () => {
    const record = { summary: { gist: "要点？>>", points: ["一", "二"] }, mindmap: null };
    const written = writeVoiceAiCache("正文", record);
    expect(written).not.toMatch(/[=+/]-->/);
    expect(readVoiceAiCache(written)).toEqual(record);
  });

  it("reads as absent when it holds neither part, is not base64 JSON, or has a bad mind map", () => {
    const encode = (v: unknown) => `${CACHE_PREFIX}${btoa(JSON.stringify(v)).replace(/=+$/, "")}-->`;
    expect(readVoiceAiCache(`x\n${encode({ summary: null, mindmap: null })}`)).toBeNull();
    expect(readVoiceAiCache(`x\n${CACHE_PREFIX}@@@-->`)).toBeNull();
    expect(readVoiceAiCache(`x\n${encode({ summary: null, mindmap: { root: "r", branches: [{ title: 1 }] } })}`)).toBeNull();
    expect(readVoiceAiCache(`x\n${encode({ summary: { gist: "g", points: [] }, mindmap: null, fingerprint: "" })}`)).toEqual({
      summary: { gist: "g", points: [] },
      mindmap: null,
    });
  });

  it("is removed by a record without either part, with the blank lines before it", () => {
    const written = writeVoiceAiCache("text", { summary, mindmap: null });
    expect(writeVoiceAiCache(written, { summary: null, mindmap: null })).toBe("text");
    expect(stripVoiceAiCache("a\n\n\n\nb\n\n" + CACHE_PREFIX + "x-->\n")).toBe("a\n\nb");
  });
});
