import { pbkdf2Sync } from "node:crypto";
import { describe, expect, it } from "vitest";
import { hashesMatch, hashPin, isValidPin, newSaltB64, normalizePin, PIN_ITERATIONS } from ".";

describe("PIN validation", () => {
  it.each([
    ["123456", "123456"],
    ["  123456\t", "123456"],
    ["000000", "000000"],
  ])("%j is the PIN %s", (given, pin) => {
    expect(normalizePin(given)).toBe(pin);
    expect(isValidPin(given)).toBe(true);
  });
  it.each(["12345", "1234567", "12345a", "", "12 456", "１２３４５６"])("%j is rejected with INVALID_PIN", (given) => {
    expect(() => normalizePin(given)).toThrow("INVALID_PIN");
    expect(isValidPin(given)).toBe(false);
  });
});

describe("PIN hash", () => {
  it("is PBKDF2-HMAC-SHA-256 over the PIN's UTF-8 bytes with 600,000 iterations, 32 bytes", async () => {
    const salt = newSaltB64();
    expect(Buffer.from(salt, "base64")).toHaveLength(32);
    const expected = pbkdf2Sync("246810", Buffer.from(salt, "base64"), PIN_ITERATIONS, 32, "sha256").toString("base64");
    expect(await hashPin(" 246810 ", salt, PIN_ITERATIONS)).toBe(expected);
  });

  it("rejects an invalid PIN before hashing", async () => {
    await expect(hashPin("12345", newSaltB64(), 1)).rejects.toThrow("INVALID_PIN");
  });

  it("new salts differ", () => {
    expect(newSaltB64()).not.toBe(newSaltB64());
  });
});

describe("hash comparison", () => {
  const a = Buffer.alloc(32, 7).toString("base64");
  it.each([
    [a, a, true],
    [a, Buffer.alloc(32, 8).toString("base64"), false],
    [a, Buffer.concat([Buffer.alloc(31, 7), Buffer.from([6])]).toString("base64"), false],
    [a, Buffer.alloc(31, 7).toString("base64"), false],
    [a, "not base64!", false],
  ])("%s against %s matches: %s", (x, y, match) => {
    expect(hashesMatch(x, y)).toBe(match);
  });
});
