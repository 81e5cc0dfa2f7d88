import { createHash } from "node:crypto";
import { afterEach, expect, test, vi } from "vitest";
import { clipContentHash } from "./clip-ai";
import { sha256 } from "./sha256";

const hex = (bytes: Uint8Array) => Buffer.from(bytes).toString("hex");

afterEach(() => vi.unstubAllGlobals());

test.each([
  ["", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"],
  ["abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"],
  ["abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"],
])("the digest of %j", (text, digest) => {
  expect(hex(sha256(new TextEncoder().encode(text)))).toBe(digest);
});

test("every length around the block and padding edges matches the platform's digest", () => {
  for (const length of [1, 54, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000]) {
    const bytes = Uint8Array.from({ length }, (_, i) => (i * 31 + length) & 0xff);
    expect(hex(sha256(bytes)), `${length} bytes`).toBe(createHash("sha256").update(bytes).digest("hex"));
  }
});

test("the content hash without a platform digest is the same as with one", async () => {
  const content = "A clipped article · 摘要\n\nwith two paragraphs";
  const withDigest = await clipContentHash(content);
  vi.stubGlobal("crypto", {});
  expect(await clipContentHash(content)).toBe(withDigest);
  expect(withDigest).toBe(createHash("sha256").update(content, "utf8").digest("hex"));
});
