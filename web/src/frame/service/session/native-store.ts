// The session's native calls: the shell's copy of the access token and the stored refresh token.
// None of them fails towards its caller: a failed call reads as no value, a failed write is dropped.
import { clearRefreshToken, clearToken, getRefreshToken, getToken, hasBridge, isInShell, saveRefreshToken, saveToken } from "../../native";
import { singleFlight } from "./single-flight";

/** Runs one native call; any failure (no bridge, a rejection) answers null. */
async function nativeCall<T>(call: () => Promise<T>): Promise<T | null> {
  try {
    return await call();
  } catch {
    return null;
  }
}

/** Readers at the same time share one read. */
const readOnce = singleFlight(() => nativeCall(getRefreshToken));

/** The refresh token this page last read from the shell or stored there; null for none. */
let known: string | null = null;

/** The stored refresh token; none outside the shell. */
export async function readRefreshToken(): Promise<string | null> {
  if (!isInShell()) return null;
  known = (await readOnce()) || null;
  return known;
}

let storedRefreshTokens = 0;

/** How many refresh tokens this page has begun to store: a sign-in stores its own before it holds its access token. */
export const refreshTokensStored = (): number => storedRefreshTokens;

/** Stores a non-empty refresh token; an empty or missing one clears the stored token. Nothing outside the shell. */
export async function writeRefreshToken(token: string | null | undefined): Promise<void> {
  if (!isInShell()) return;
  if (token) storedRefreshTokens += 1;
  known = token || null;
  await nativeCall(() => (token ? saveRefreshToken(token) : clearRefreshToken()));
}

/**
 * Clears the stored refresh token only while it is still the one this page last read or stored:
 * a token another window's sign-in stored meanwhile stays. Nothing when this page knew none.
 */
export async function forgetRefreshToken(): Promise<void> {
  if (!isInShell() || !known) return;
  const own = known;
  if (((await nativeCall(getRefreshToken)) || null) === own) await writeRefreshToken(null);
}

/** Mirrors the access token into the shell's memory, or clears the mirror when either value is missing. */
export function mirrorTokenToShell(token: string | null | undefined, expires: string | null | undefined): void {
  if (!hasBridge()) return;
  void nativeCall(() => (token && expires ? saveToken(token, expires) : clearToken()));
}

/** Clears the shell's copy of the access token only while it is `own`. */
export async function forgetShellToken(own: string): Promise<void> {
  if (!hasBridge()) return;
  const held = await nativeCall(getToken);
  if (held?.[0] === own) await nativeCall(clearToken);
}

/** The shell's copy [token, expiry], or null outside the shell or when the call fails. */
export function readShellToken(): Promise<[string | null, string | null] | null> {
  if (!isInShell()) return Promise.resolve(null);
  return nativeCall(getToken);
}
