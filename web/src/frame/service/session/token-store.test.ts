// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installShellDouble, type ShellDouble } from "./shell-double.test-support";

type Store = typeof import("./token-store");

let store: Store;
let double: ShellDouble | undefined;

/** A fresh page, inside the shell or not. */
async function page(inShell: boolean): Promise<Store> {
  vi.resetModules();
  double = inShell ? installShellDouble() : undefined;
  store = await import("./token-store");
  return store;
}
beforeEach(() => localStorage.clear());
afterEach(() => {
  double?.shell.remove();
  vi.restoreAllMocks();
});

const inHour = () => new Date(Date.now() + 3_600_000);
const keys = () => [localStorage.getItem("lumbrel_access_token"), localStorage.getItem("lumbrel_token_expires_at")];

describe("loading the stored token", () => {
  it.each([
    ["both keys", "t1", "2099-01-01T00:00:00.000Z", "t1", false],
    ["the token alone", "t1", null, undefined, true],
    ["the expiry alone", null, "2099-01-01T00:00:00.000Z", undefined, true],
    ["an expiry that is no time", "t1", "soon", "t1", true],
  ])("from %s", async (_, token, expiry, loaded, expiring) => {
    if (token !== null) localStorage.setItem("lumbrel_access_token", token);
    if (expiry !== null) localStorage.setItem("lumbrel_token_expires_at", expiry);
    await page(false);
    expect(store.getAccessToken()).toBe(loaded);
    expect(store.isTokenExpiring()).toBe(expiring);
  });

  it("logs an unreadable store and holds no token", async () => {
    await page(false);
    vi.spyOn(Storage.prototype, "getItem").mockImplementation(() => {
      throw new Error("denied");
    });
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    expect(store.getAccessToken()).toBeUndefined();
    expect(log).toHaveBeenCalledWith("Failed to access localStorage:", expect.any(Error));
  });
});

describe("the expiry margin", () => {
  it.each([
    [29_000, true],
    [30_000, true],
    [31_000, false],
  ])("a token %i ms from its expiry is expiring: %s", async (ms, expiring) => {
    await page(false);
    const now = Date.now();
    store.setAccessToken("t", new Date(now + ms));
    expect(store.isTokenExpiring(now)).toBe(expiring);
  });
});

describe("storing and clearing inside the shell", () => {
  it("stores a token with its expiry and mirrors it", async () => {
    await page(true);
    const expiry = inHour();
    store.setAccessToken("t1", expiry);
    expect(keys()).toEqual(["t1", expiry.toISOString()]);
    expect(double!.store).toMatchObject({ token: "t1", expires: expiry.toISOString() });
    expect(store.authHeaders()).toEqual({ Authorization: "Bearer t1" });
  });

  it("a token without expiry stays in memory only and clears the stored pair, the mirror and the refresh token", async () => {
    await page(true);
    double!.store.refresh = "r1";
    store.setAccessToken("t1", inHour());
    store.setAccessToken("t2");
    expect(store.getAccessToken()).toBe("t2");
    expect(store.isTokenExpiring()).toBe(true);
    expect(keys()).toEqual([null, null]);
    await vi.waitFor(() => expect(double!.store).toEqual({ token: null, expires: null, refresh: null }));
  });

  it("clearing forgets the token everywhere", async () => {
    await page(true);
    double!.store.refresh = "r1";
    store.setAccessToken("t1", inHour());
    store.clearAccessToken();
    expect(store.getAccessToken()).toBeUndefined();
    expect(store.authHeaders()).toEqual({});
    expect(keys()).toEqual([null, null]);
    await vi.waitFor(() => expect(double!.store).toEqual({ token: null, expires: null, refresh: null }));
  });

  // A refused session forgets what this page held; what another window stored meanwhile stays.
  it.each([
    ["still this page's own", "t1", "r1", { token: null, expires: null, refresh: null }, [null, null], {}],
    ["another window's newer sign-in", "t2", "r2", { token: "t2", refresh: "r2" }, ["t2", "later"], { Authorization: "Bearer t2" }],
  ] as const)("forgetting a refused session when the stores hold %s", async (_, token, refresh, shell, stored, headers) => {
    const native = await page(true);
    double!.store.refresh = "r1";
    const { readRefreshToken } = await import("./native-store");
    expect(await readRefreshToken()).toBe("r1");
    native.setAccessToken("t1", inHour());
    if (token !== "t1") {
      localStorage.setItem("lumbrel_access_token", token);
      localStorage.setItem("lumbrel_token_expires_at", "later");
      Object.assign(double!.store, { token, refresh });
    }
    await native.forgetAccessToken();
    expect(native.authHeaders()).toEqual(headers);
    expect(double!.store).toMatchObject(shell);
    expect(keys()).toEqual(stored);
  });

  it("a page that knew no session forgets nothing of another window's", async () => {
    const native = await page(true);
    const { readRefreshToken } = await import("./native-store");
    expect(await readRefreshToken()).toBeNull();
    localStorage.setItem("lumbrel_access_token", "t2");
    localStorage.setItem("lumbrel_token_expires_at", "later");
    Object.assign(double!.store, { token: "t2", expires: "later", refresh: "r2" });
    await native.forgetAccessToken();
    expect(double!.store).toEqual({ token: "t2", expires: "later", refresh: "r2" });
    expect(keys()).toEqual(["t2", "later"]);
  });

  it("a failed write is logged and the token is still held", async () => {
    await page(true);
    vi.spyOn(Storage.prototype, "setItem").mockImplementation(() => {
      throw new Error("full");
    });
    const log = vi.spyOn(console, "error").mockImplementation(() => {});
    store.setAccessToken("t1", inHour());
    expect(log).toHaveBeenCalledWith("Failed to write to localStorage:", expect.any(Error));
    expect(store.getAccessToken()).toBe("t1");
  });

  it("a shell that rejects every token command does not disturb the page", async () => {
    await page(true);
    window.shellBridge!.invoke = () => Promise.reject("store: unavailable");
    expect(() => store.setAccessToken("t1", inHour())).not.toThrow();
    expect(() => store.clearAccessToken()).not.toThrow();
    await new Promise((r) => setTimeout(r, 0)); // no unhandled rejection follows
  });
});

describe("outside the shell", () => {
  it("no native command is called and there is no shell token to adopt", async () => {
    await page(false);
    store.setAccessToken("t1", inHour());
    store.clearAccessToken();
    expect(await store.adoptNativeToken()).toBe(false);
    expect(window.shellBridge).toBeUndefined();
  });
});

describe("adopting the shell's token", () => {
  // Expiries as offsets from now in ms; a text stands for itself.
  it.each([
    ["no shell token", [null, null], undefined, false, undefined],
    ["an empty token", ["", 60_000], undefined, false, undefined],
    ["an expiry that is no time", ["s", "later"], undefined, false, undefined],
    ["an expiry in the past", ["s", -1_000], ["p", 60_000], false, "p"],
    ["a page token that expires later", ["s", 60_000], ["p", 120_000], true, "p"],
    ["a page token that expires at the same time", ["s", 60_000], ["p", 60_000], true, "p"],
    ["a page token that expires sooner", ["s", 120_000], ["p", 60_000], true, "s"],
    ["no page token", ["s", 60_000], undefined, true, "s"],
  ] as const)("with %s", async (_, [shellToken, shellExpiry], pageToken, answer, held) => {
    await page(true);
    const now = Date.now();
    if (pageToken) store.setAccessToken(pageToken[0], new Date(now + pageToken[1]));
    double!.store.token = shellToken;
    double!.store.expires = typeof shellExpiry === "number" ? new Date(now + shellExpiry).toISOString() : shellExpiry;
    expect(await store.adoptNativeToken()).toBe(answer);
    expect(store.getAccessToken()).toBe(held);
    if (held === "s") expect(localStorage.getItem("lumbrel_access_token")).toBe("s");
  });

  it("answers false when the shell call fails", async () => {
    await page(true);
    window.shellBridge!.invoke = () => Promise.reject("get_token: broken");
    expect(await store.adoptNativeToken()).toBe(false);
  });
});
