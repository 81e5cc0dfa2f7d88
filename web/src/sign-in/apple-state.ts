// The one-time state of an Apple sign-in: 64 hexadecimal digits in the tab's session storage,
// valid for ten minutes and used up by its first check.
import { randomBytes, toHex } from "./pkce";

export const APPLE_STATE_KEY = "apple_sign_in_state";
export const APPLE_STATE_TTL_MS = 600_000;

/** Makes and stores a new state, replacing any earlier one. */
export function createAppleSignInState(now: number = Date.now()): string {
  const state = toHex(randomBytes(32));
  sessionStorage.setItem(APPLE_STATE_KEY, JSON.stringify({ state, timestamp: now }));
  return state;
}

export function clearAppleSignInState(): void {
  sessionStorage.removeItem(APPLE_STATE_KEY);
}

/** True only for the stored, unexpired state; the record is removed in any case. */
export function consumeAppleSignInState(state: string, now: number = Date.now()): boolean {
  const text = sessionStorage.getItem(APPLE_STATE_KEY);
  clearAppleSignInState();
  if (text === null || !state) return false;
  try {
    const record = JSON.parse(text) as { state?: unknown; timestamp?: unknown };
    const timestamp = typeof record.timestamp === "number" ? record.timestamp : 0;
    return typeof record.state === "string" && record.state !== "" && record.state === state && now - timestamp <= APPLE_STATE_TTL_MS;
  } catch {
    return false;
  }
}
