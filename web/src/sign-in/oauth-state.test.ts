// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { consumeOAuthState, createOAuthState, dropStaleOAuthState, OAUTH_STATE_KEY } from "./oauth-state";
import { pkceChallenge, toBase64Url } from "./pkce";

const stored = () => JSON.parse(sessionStorage.getItem(OAUTH_STATE_KEY) ?? "null");

beforeEach(() => {
  sessionStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => vi.restoreAllMocks());

describe("PKCE", () => {
  it("matches the S256 example of RFC 7636 (appendix B)", async () => {
    const octets = [
      116, 24, 223, 180, 151, 153, 224, 37, 79, 250, 96, 125, 216, 173, 187, 186, 22, 212, 37, 77, 105, 214, 191, 240, 91, 88, 5, 88, 83,
      132, 141, 121,
    ];
    const verifier = toBase64Url(new Uint8Array(octets));
    expect(verifier).toBe("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    expect(await pkceChallenge(verifier)).toBe("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
  });

  it("a new record holds a 64-digit state, a 43-character verifier and answers the verifier's challenge", async () => {
    const { state, codeChallenge } = await createOAuthState(7, "/after", undefined, 1000);
    const record = stored();
    expect(state).toMatch(/^[0-9a-f]{64}$/);
    expect(record).toEqual({ state, identityProviderId: 7, timestamp: 1000, returnUrl: "/after", codeVerifier: expect.any(String) });
    expect(record.codeVerifier).toMatch(/^[A-Za-z0-9_-]{43}$/);
    expect(codeChallenge).toBe(await pkceChallenge(record.codeVerifier));
  });

  it("keeps a state the caller supplies, and a newer flow replaces the older record", async () => {
    await createOAuthState(1);
    await createOAuthState(2, undefined, "issued-by-service");
    expect(stored()).toMatchObject({ state: "issued-by-service", identityProviderId: 2 });
  });

  it("refuses to start when the record cannot be stored", async () => {
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("quota");
    });
    await expect(createOAuthState(1)).rejects.toThrow("Failed to initialize OAuth flow");
    expect(console.error).toHaveBeenCalledWith("Failed to store OAuth state:", expect.any(Error));
  });
});

describe("consumeOAuthState", () => {
  const start = async (at: number) => (await createOAuthState(3, undefined, undefined, at)).state;

  it.each([
    ["exactly ten minutes", 600_000, true],
    ["one millisecond more", 600_001, false],
  ])("a record %s old %s", async (_label, age, passes) => {
    const state = await start(0);
    const verifier = stored().codeVerifier;
    const result = consumeOAuthState(state, age);
    expect(result).toEqual(passes ? { identityProviderId: 3, returnUrl: undefined, codeVerifier: verifier } : undefined);
    if (!passes) expect(console.error).toHaveBeenCalledWith("OAuth state has expired");
  });

  it("is used up by its first check, whatever the outcome", async () => {
    const state = await start(Date.now());
    expect(consumeOAuthState(state)).toBeDefined();
    expect(consumeOAuthState(state)).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("No OAuth state found in storage");

    await start(Date.now());
    expect(consumeOAuthState("forged")).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("OAuth state mismatch - possible CSRF attack");
    expect(sessionStorage.getItem(OAUTH_STATE_KEY)).toBeNull();
  });

  it("removes an unreadable record", () => {
    sessionStorage.setItem(OAUTH_STATE_KEY, "{not json");
    expect(consumeOAuthState("x")).toBeUndefined();
    expect(console.error).toHaveBeenCalledWith("Failed to validate OAuth state:", expect.any(SyntaxError));
    expect(sessionStorage.getItem(OAUTH_STATE_KEY)).toBeNull();
  });
});

describe("a stored state at start", () => {
  it.each([
    [JSON.stringify({ timestamp: 1_000_000 - 600_001 }), null],
    [JSON.stringify({ timestamp: 1_000_000 - 600_000 }), "kept"],
    ["not json", null],
  ])("%s is kept or dropped", (stored, left) => {
    sessionStorage.setItem(OAUTH_STATE_KEY, stored);
    dropStaleOAuthState(1_000_000);
    expect(sessionStorage.getItem(OAUTH_STATE_KEY) === null ? null : "kept").toBe(left);
  });
});
