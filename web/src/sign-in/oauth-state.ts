// The one OAuth state record of a sign-in redirect (single sign-on, WeChat): kept in the tab's
// session storage, valid for ten minutes and used up by its first check.
import { pkceChallenge, randomBytes, toBase64Url, toHex } from "./pkce";

export const OAUTH_STATE_KEY = "oauth_state";
export const OAUTH_STATE_TTL_MS = 600_000;

interface OAuthStateRecord {
  state: string;
  identityProviderId: number;
  timestamp: number;
  returnUrl?: string;
  codeVerifier: string;
}

export interface ConsumedOAuthState {
  identityProviderId: number;
  returnUrl?: string;
  codeVerifier: string;
}

/**
 * Records a new flow for the provider, replacing any earlier one; the state is the given one or
 * 64 hexadecimal digits of 32 random bytes. Fails with "Failed to initialize OAuth flow" when the
 * record cannot be stored.
 */
export async function createOAuthState(
  identityProviderId: number,
  returnUrl?: string,
  state?: string,
  now: number = Date.now(),
): Promise<{ state: string; codeChallenge: string }> {
  const record: OAuthStateRecord = {
    state: state ?? toHex(randomBytes(32)),
    identityProviderId,
    timestamp: now,
    returnUrl,
    codeVerifier: toBase64Url(randomBytes(32)),
  };
  const codeChallenge = await pkceChallenge(record.codeVerifier);
  try {
    sessionStorage.setItem(OAUTH_STATE_KEY, JSON.stringify(record));
  } catch (error) {
    console.error("Failed to store OAuth state:", error);
    throw new Error("Failed to initialize OAuth flow");
  }
  return { state: record.state, codeChallenge };
}

function removeRecord(): void {
  try {
    sessionStorage.removeItem(OAUTH_STATE_KEY);
  } catch {
    // nothing more to do: the record cannot be read either
  }
}

/** Checks the state against the stored record and removes the record whatever the outcome. */
export function consumeOAuthState(state: string, now: number = Date.now()): ConsumedOAuthState | undefined {
  try {
    const text = sessionStorage.getItem(OAUTH_STATE_KEY);
    if (text === null) {
      console.error("No OAuth state found in storage");
      return undefined;
    }
    const record = JSON.parse(text) as OAuthStateRecord;
    removeRecord();
    if (typeof record.timestamp !== "number" || now - record.timestamp > OAUTH_STATE_TTL_MS) {
      console.error("OAuth state has expired");
      return undefined;
    }
    if (record.state !== state) {
      console.error("OAuth state mismatch - possible CSRF attack");
      return undefined;
    }
    return { identityProviderId: record.identityProviderId, returnUrl: record.returnUrl, codeVerifier: record.codeVerifier };
  } catch (error) {
    console.error("Failed to validate OAuth state:", error);
    removeRecord();
    return undefined;
  }
}

/** Removes a stored state that is older than ten minutes or unreadable (run once at start). */
export function dropStaleOAuthState(now = Date.now(), store: Storage = sessionStorage): void {
  try {
    const text = store.getItem(OAUTH_STATE_KEY);
    if (text === null) return;
    let timestamp: unknown;
    try {
      timestamp = (JSON.parse(text) as { timestamp?: unknown } | null)?.timestamp;
    } catch {
      timestamp = undefined;
    }
    if (typeof timestamp !== "number" || now - timestamp > OAUTH_STATE_TTL_MS) store.removeItem(OAUTH_STATE_KEY);
  } catch {
    // storage unavailable
  }
}
