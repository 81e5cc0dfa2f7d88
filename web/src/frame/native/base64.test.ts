import { describe, expect, it } from "vitest";
import { base64ToBytes, bytesToBase64 } from "./base64";

describe("base64", () => {
  it("round-trips every byte, also past one slice of the fallback", () => {
    const bytes = new Uint8Array(40_000).map((_, i) => (i * 31) & 0xff);
    expect(base64ToBytes(bytesToBase64(bytes))).toEqual(bytes);
    expect(bytesToBase64(new Uint8Array([104, 105]))).toBe("aGk=");
    expect(base64ToBytes("")).toEqual(new Uint8Array());
  });
});
