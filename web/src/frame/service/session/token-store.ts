// The page's access token and its expiry: held in memory, kept in local storage, mirrored to the shell.
import { STORAGE_KEYS } from "../../../kit/storage-keys";
import {
  forgetRefreshToken,
  forgetShellToken,
  mirrorTokenToShell,
  readShellToken,
  refreshTokensStored,
  writeRefreshToken,
} from "./native-store";

/** A call refreshes the token first once the expiry is this close. */
export const EARLY_REFRESH_MS = 30_000;

let token: string | undefined;
let expiresAt: Date | undefined;

/** A time from its stored text; none when the text does not read as a time. */
function parseTime(text: string | null | undefined): Date | undefined {
  if (!text) return undefined;
  const time = new Date(text);
  return Number.isNaN(time.getTime()) ? undefined : time;
}

/** The token in memory; when there is none, the stored pair is read first (both keys or nothing). */
export function getAccessToken(): string | undefined {
  if (token === undefined) {
    try {
      const storedToken = localStorage.getItem(STORAGE_KEYS.accessToken);
      const storedExpiry = localStorage.getItem(STORAGE_KEYS.tokenExpiresAt);
      if (storedToken !== null && storedExpiry !== null) {
        token = storedToken;
        expiresAt = parseTime(storedExpiry);
      }
    } catch (error) {
      console.error("Failed to access localStorage:", error);
    }
  }
  return token;
}

/**
 * The session as a check sees it: a check that finds a different mark after its call knows that a
 * session began meanwhile and leaves it alone. A sign-in counts from the moment it stores its
 * refresh token, before it holds its access token.
 */
export function sessionMark(): string {
  return `${refreshTokensStored()} ${getAccessToken() ?? ""}`;
}

/**
 * Holds a token with its expiry. With both, they are stored and mirrored to the shell; when either
 * is missing, the stored pair, the shell's copy and the stored refresh token are cleared, and the
 * token lives in this page's memory only.
 */
export function setAccessToken(newToken: string | null | undefined, expiry?: Date | null): void {
  token = newToken ?? undefined;
  expiresAt = expiry ?? undefined;
  const expires = expiresAt?.toISOString();
  try {
    if (token && expires) {
      localStorage.setItem(STORAGE_KEYS.accessToken, token);
      localStorage.setItem(STORAGE_KEYS.tokenExpiresAt, expires);
    } else {
      localStorage.removeItem(STORAGE_KEYS.accessToken);
      localStorage.removeItem(STORAGE_KEYS.tokenExpiresAt);
    }
  } catch (error) {
    console.error("Failed to write to localStorage:", error);
  }
  mirrorTokenToShell(token, expires);
  if (!(token && expires)) void writeRefreshToken(null);
}

/** Another window took the stored token away: this page forgets its copy in memory too. */
export function dropAccessTokenCopy(): void {
  token = undefined;
  expiresAt = undefined;
}

/** Forgets the token everywhere: memory, local storage, the shell's copy and the stored refresh token. */
export function clearAccessToken(): void {
  token = undefined;
  expiresAt = undefined;
  void writeRefreshToken(null);
  try {
    localStorage.removeItem(STORAGE_KEYS.accessToken);
    localStorage.removeItem(STORAGE_KEYS.tokenExpiresAt);
  } catch (error) {
    console.error("Failed to clear localStorage:", error);
  }
  mirrorTokenToShell(undefined, undefined);
}

/**
 * Forgets this page's session once the service refused it. The token leaves memory; the stored
 * pair, the shell's copy and the stored refresh token go only while they are still this page's own,
 * so that a sign-in another window finished meanwhile stays (windows share the storage and the shell).
 */
export async function forgetAccessToken(): Promise<void> {
  const own = token;
  token = undefined;
  expiresAt = undefined;
  if (own !== undefined) {
    try {
      if (localStorage.getItem(STORAGE_KEYS.accessToken) === own) {
        localStorage.removeItem(STORAGE_KEYS.accessToken);
        localStorage.removeItem(STORAGE_KEYS.tokenExpiresAt);
      }
    } catch (error) {
      console.error("Failed to clear localStorage:", error);
    }
    await forgetShellToken(own);
  }
  await forgetRefreshToken();
}

/** True when no expiry is known, or it is at most 30 s away. */
export function isTokenExpiring(now: number = Date.now()): boolean {
  return expiresAt === undefined || now >= expiresAt.getTime() - EARLY_REFRESH_MS;
}

/** The header that authorises a side-channel request, or none without a token. */
export function authHeaders(): Record<string, string> {
  const current = getAccessToken();
  return current ? { Authorization: `Bearer ${current}` } : {};
}

/**
 * Takes the shell's token when it is valid and newer than the page's. True when the page holds a
 * valid token afterwards; false outside the shell, without a valid shell token, or on any failure.
 */
export async function adoptNativeToken(): Promise<boolean> {
  try {
    const answer = await readShellToken();
    if (!answer) return false;
    const [shellToken, shellExpires] = answer;
    const shellExpiry = parseTime(shellExpires);
    if (!shellToken || !shellExpiry || shellExpiry.getTime() <= Date.now()) return false;
    const own = getAccessToken() !== undefined ? expiresAt : undefined;
    if (own === undefined || own.getTime() < shellExpiry.getTime()) setAccessToken(shellToken, shellExpiry);
    return true;
  } catch {
    return false;
  }
}
