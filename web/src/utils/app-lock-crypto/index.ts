// The app lock's PIN: its validation, its PBKDF2-HMAC-SHA-256 hash through Web Crypto, new salts
// and the constant-time comparison of two hashes.
import { base64ToBytes, bytesToBase64 } from "../../frame/native/base64";

export const PIN_ITERATIONS = 600_000;
export const SALT_BYTES = 32;
const HASH_BITS = 256;

/** The six digits of a PIN, blanks around it removed; throws "INVALID_PIN" for anything else. */
export function normalizePin(pin: string): string {
  const digits = pin.trim();
  if (!/^[0-9]{6}$/.test(digits)) throw new Error("INVALID_PIN");
  return digits;
}

export function isValidPin(pin: string): boolean {
  return /^[0-9]{6}$/.test(pin.trim());
}

/** A new salt of 32 random bytes, as standard base64. */
export function newSaltB64(): string {
  return bytesToBase64(crypto.getRandomValues(new Uint8Array(SALT_BYTES)));
}

/** PBKDF2-HMAC-SHA-256 of the PIN's UTF-8 bytes: 32 bytes as standard base64. */
export async function hashPin(pin: string, saltB64: string, iterations: number): Promise<string> {
  const key = await crypto.subtle.importKey("raw", new TextEncoder().encode(normalizePin(pin)), "PBKDF2", false, ["deriveBits"]);
  const salt = base64ToBytes(saltB64);
  const bits = await crypto.subtle.deriveBits({ name: "PBKDF2", hash: "SHA-256", salt: salt as BufferSource, iterations }, key, HASH_BITS);
  return bytesToBase64(new Uint8Array(bits));
}

/** Whether two base64 hashes are equal; the time taken does not depend on where they differ. */
export function hashesMatch(aB64: string, bB64: string): boolean {
  let a: Uint8Array;
  let b: Uint8Array;
  try {
    a = base64ToBytes(aB64);
    b = base64ToBytes(bB64);
  } catch {
    return false;
  }
  if (a.length !== b.length) return false;
  let diff = 0;
  for (let i = 0; i < a.length; i++) diff |= a[i]! ^ b[i]!;
  return diff === 0;
}
