// @vitest-environment jsdom
// Which Apple flow a platform gets, the authorisation address, the callback address and the state.
import { afterEach, describe, expect, it } from "vitest";
import { appleSignInMode, buildAppleAuthorizeUrl, parseAppleCallbackParams, type DeviceFacts } from "./apple-sign-in";
import { consumeAppleSignInState, createAppleSignInState } from "./apple-state";

const MAC = "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15";
const WINDOWS = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";
const LINUX = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15";

afterEach(() => sessionStorage.clear());

describe("the Apple mode", () => {
  it.each<[string, DeviceFacts, string, string]>([
    ["this shell on Linux", { platform: "desktop", inShell: true, userAgent: LINUX }, "id", "none"],
    ["a Windows desktop", { platform: "desktop", inShell: true, userAgent: WINDOWS }, "id", "none"],
    ["a Mac desktop in the shell", { platform: "desktop", inShell: true, userAgent: MAC }, "id", "desktop-window"],
    ["a Mac desktop without a client id", { platform: "desktop", inShell: true, userAgent: MAC }, "", "none"],
    ["a Mac browser", { platform: "web", inShell: false, userAgent: MAC }, "id", "browser"],
    [
      "an iPad naming a Macintosh with five touch points",
      { platform: "web", inShell: false, userAgent: MAC, maxTouchPoints: 5 },
      "id",
      "none",
    ],
    ["the iOS shell", { platform: "ios", inShell: true, userAgent: "iPhone" }, "", "native"],
  ])("%s: %s", (_name, facts, clientId, mode) => {
    expect(appleSignInMode(clientId, facts)).toBe(mode);
  });
});

it("the authorisation address keeps its parameter order and encodes blanks as +", () => {
  const url = buildAppleAuthorizeUrl({ clientId: "com.x", redirectUri: "https://app.example/api/v1/auth/apple/callback", state: "s" });
  expect(url.slice(url.indexOf("?"))).toBe(
    "?client_id=com.x&redirect_uri=https%3A%2F%2Fapp.example%2Fapi%2Fv1%2Fauth%2Fapple%2Fcallback&response_type=code+id_token&response_mode=form_post&scope=name+email&state=s",
  );
});

describe("the callback address", () => {
  it.each([
    ["nothing", "", "", { kind: "empty" }],
    [
      "an error in the query beside an identity in the fragment",
      "?error=user_cancelled_authorize",
      "#id_token=t&state=s",
      { kind: "error", error: "user_cancelled_authorize" },
    ],
    ["an empty error beside an identity", "?error=", "#id_token=t&state=s", { kind: "identity", identityToken: "t", state: "s" }],
    ["a user that is not JSON", "", "#id_token=t&state=s&user=%7Bnope", { kind: "identity", identityToken: "t", state: "s" }],
    [
      "a user with a name",
      "?state=old",
      `#id_token=t&state=s&user=${encodeURIComponent(JSON.stringify({ name: { firstName: "A", lastName: "B" } }))}`,
      { kind: "identity", identityToken: "t", state: "s", givenName: "A", familyName: "B" },
    ],
    ["a token without a state", "", "#id_token=t", { kind: "empty" }],
  ])("%s", (_name, query, fragment, expected) => {
    expect(parseAppleCallbackParams(query, fragment)).toEqual(expected);
  });
});

it("a state passes one check within 600,000 ms, that bound included", () => {
  const made = 1_000_000;
  const state = createAppleSignInState(made);
  expect(state).toMatch(/^[0-9a-f]{64}$/);
  expect(consumeAppleSignInState(state, made + 600_000)).toBe(true);
  expect(consumeAppleSignInState(state, made + 1)).toBe(false);
  const late = createAppleSignInState(made);
  expect(consumeAppleSignInState(late, made + 600_001)).toBe(false);
});
