// @vitest-environment jsdom
import { afterEach, describe, expect, it } from "vitest";
import { API_BASE_URL, resolveFileUrl } from "./api-base-url";
import { currentRoute, signInLocation } from "./auth-failure";
import { withClientHeaders } from "./client-headers";
import { refreshCookieValue } from "./refresh-cookie";
import { isRefreshRequest } from "./refresh-paths";

describe("refresh requests", () => {
  const service = API_BASE_URL;
  it.each([
    [`${service}/lumbrel.api.v1.AuthService/RefreshToken`, true],
    [`${service}/lumbrel.api.v1.AuthService/SignOut`, true],
    [`${service}/api/v1/auth/refresh`, true],
    [`${service}/api/v1/auth/signout?all=1`, true],
    [`${service}/lumbrel.api.v1.AuthService/SignIn`, false],
    [`${service}/proxy/lumbrel.api.v1.AuthService/RefreshToken`, false],
    ["https://elsewhere.example/lumbrel.api.v1.AuthService/RefreshToken", false],
    [`https://elsewhere.example/?next=${service}/api/v1/auth/refresh`, false],
    [service.replace("http:", "https:") + "/api/v1/auth/refresh", false],
    ["/api/v1/auth/refresh", false],
    ["not a url at all", false],
  ])("%s: %s", (url, expected) => {
    expect(isRefreshRequest(url)).toBe(expected);
  });
});

describe("the refresh cookie in set-cookie", () => {
  it.each([
    [null, undefined],
    ["other=1; Path=/", undefined],
    ["lumbrel_refresh=abc; Path=/; HttpOnly", "abc"],
    ["lumbrel_refresh= abc ", "abc"],
    ["lumbrel_refresh=; Path=/; Max-Age=0", ""],
    ["theme=dark; Path=/, lumbrel_refresh=xyz; Path=/", "xyz"],
    ["lumbrel_refresh=first; Path=/, lumbrel_refresh=second", "first"],
  ])("%j gives %j", (header, value) => {
    expect(refreshCookieValue(header)).toBe(value);
  });
});

describe("routes when a session ends", () => {
  it.each([
    [{ hash: "#/quick-memo", pathname: "/" }, "/quick-memo"],
    [{ hash: "#", pathname: "/x" }, "/"],
    [{ hash: "", pathname: "/setting" }, "/setting"],
  ])("current route of %j is %s", (location, route) => {
    expect(currentRoute(location)).toBe(route);
  });

  it.each([
    [{ hash: "", protocol: "https:" }, false, "/auth"],
    [{ hash: "#/", protocol: "https:" }, false, "#/auth"],
    [{ hash: "", protocol: "app:" }, true, "#/auth"],
    [{ hash: "", protocol: "file:" }, false, "#/auth"],
  ])("sign-in location from %j (in the shell: %s) is %s", (location, inShell, target) => {
    expect(signInLocation(location, inShell)).toBe(target);
  });
});

describe("the client's headers", () => {
  afterEach(() => Object.defineProperty(document, "referrer", { value: "", configurable: true }));
  it.each([
    ["", null],
    ["https://elsewhere.example/landing?x=1", "https://elsewhere.example"],
    [`${window.location.origin}/page`, null],
    ["ftp://elsewhere.example/file", null],
  ])("referrer %j gives sign-up referrer %j", (referrer, expected) => {
    Object.defineProperty(document, "referrer", { value: referrer, configurable: true });
    const headers = withClientHeaders({ "content-type": "application/json" });
    expect(headers.get("x-signup-referrer")).toBe(expected);
    expect(headers.get("content-type")).toBe("application/json");
    expect(headers.get("x-client-version")).toBe("1.7.6");
  });
});

describe("file URLs", () => {
  it.each([
    ["/file/attachments/a1/pic.png", `${API_BASE_URL}/file/attachments/a1/pic.png`],
    ["https://elsewhere.example/file/x", "https://elsewhere.example/file/x"],
    ["/files/x", "/files/x"],
  ])("%s becomes %s", (path, url) => {
    expect(resolveFileUrl(path)).toBe(url);
  });
});
