// @vitest-environment jsdom
// The session against the service double over real loopback HTTP, inside a stand-in shell.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../../tests/service/harness.mjs";
import { Code, ConnectError } from "../api";
import { installShellDouble, type ShellDouble } from "./shell-double.test-support";

type Session = typeof import("./index");

let service: ServiceHandle;
let double: ShellDouble;
let session: Session;
let clients: typeof import("./clients");

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

// Every test is a fresh page: new module state, built for the double's address.
beforeEach(async () => {
  await service.reset();
  localStorage.clear();
  window.location.hash = "";
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
  double = installShellDouble();
  session = await import("./index");
  clients = await import("./clients");
});
afterEach(() => {
  double.shell.remove();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const { alice } = testUsers;
const signIn = () =>
  clients.authServiceClient.signIn({
    credentials: { case: "passwordCredentials", value: { username: alice.username, password: alice.password } },
  });
const whoAmI = () => clients.authServiceClient.getCurrentUser({});
const authOf = (r: { headers: Headers }) => r.headers.get("authorization");
/** Signs in, then makes the page believe its token expires `ms` from now. */
async function signedInExpiringIn(ms: number): Promise<string> {
  const { accessToken } = await signIn();
  session.setAccessToken(accessToken, new Date(Date.now() + ms));
  return accessToken;
}
const fail = (method: string, code: string, times = 1) => service.fail({ path: `/lumbrel.api.v1.${method}`, code, times });

describe("signing in and out inside the shell", () => {
  it("keeps the refresh cookie of the sign-in in the native store, and drops it when sign-out clears the cookie", async () => {
    await signIn();
    expect(double.store.refresh).toMatch(/.+/);
    const refresh = double.store.refresh;
    await whoAmI();
    expect(double.store.refresh).toBe(refresh); // answers without the cookie leave it alone

    await clients.authServiceClient.signOut({});
    expect(double.sentTo("AuthService/SignOut")[0].headers.get("x-refresh-token")).toBe(refresh);
    expect(double.store.refresh).toBeNull();
  });

  it("stamps the client's platform and version on every request", async () => {
    await whoAmI();
    const [request] = double.sentTo("AuthService/GetCurrentUser");
    expect(request.headers.get("x-client-platform")).toBe("desktop");
    expect(request.headers.get("x-client-version")).toBe(session.CLIENT_VERSION);
  });
});

describe("refreshing before the expiry", () => {
  it.each([
    [29_000, 1],
    [31_000, 0],
  ])("a call %i ms before the expiry refreshes %i times first", async (ms, refreshes) => {
    const old = await signedInExpiringIn(ms);
    const answer = await whoAmI();
    expect(answer.user?.username).toBe(alice.username);
    expect(double.sentTo("AuthService/RefreshToken")).toHaveLength(refreshes);
    const [call] = double.sentTo("AuthService/GetCurrentUser");
    expect(authOf(call) === `Bearer ${old}`).toBe(refreshes === 0);
    expect(authOf(call)).toBe(`Bearer ${session.getAccessToken()}`);
  });

  it("ten calls that find the token expiring share one refresh", async () => {
    await signedInExpiringIn(1_000);
    await Promise.all(Array.from({ length: 10 }, whoAmI));
    expect(double.sentTo("AuthService/RefreshToken")).toHaveLength(1);
    expect(new Set(double.sentTo("AuthService/GetCurrentUser").map(authOf))).toEqual(new Set([`Bearer ${session.getAccessToken()}`]));
  });

  it("stores the refreshed token with the answer's expiry and mirrors it to the shell", async () => {
    await signedInExpiringIn(0);
    await session.forceRefreshAccessToken();
    const token = session.getAccessToken()!;
    expect(double.store.token).toBe(token);
    expect(Date.parse(double.store.expires!) - Date.now()).toBeGreaterThan(3_500_000);
    expect(localStorage.getItem("lumbrel_access_token")).toBe(token);
    expect(session.isTokenExpiring()).toBe(false);
  });

  it("a refresh rejected with PermissionDenied ends the session and the call is not sent", async () => {
    await signedInExpiringIn(1_000);
    await fail("AuthService/RefreshToken", "permission_denied");
    const error = await whoAmI().catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ConnectError);
    expect([(error as ConnectError).code, (error as ConnectError).rawMessage]).toEqual([Code.Unauthenticated, "Session expired"]);
    expect(double.sentTo("AuthService/GetCurrentUser")).toHaveLength(0);
    expect(session.getAccessToken()).toBeUndefined();
  });

  it("a refresh that fails otherwise fails the call and keeps the token", async () => {
    const token = await signedInExpiringIn(1_000);
    await fail("AuthService/RefreshToken", "unavailable");
    await expect(whoAmI()).rejects.toMatchObject({ code: Code.Unavailable });
    expect(session.getAccessToken()).toBe(token);
  });
});

describe("a call the service rejects", () => {
  it("is sent once more with the retry marker after an Unauthenticated answer", async () => {
    await signedInExpiringIn(3_600_000);
    await fail("AuthService/GetCurrentUser", "unauthenticated");
    const answer = await whoAmI();
    expect(answer.user?.username).toBe(alice.username);
    const calls = double.sentTo("AuthService/GetCurrentUser");
    expect(calls.map((c) => c.headers.get("x-retry"))).toEqual([null, "true"]);
    expect(double.sentTo("AuthService/RefreshToken")).toHaveLength(1);
  });

  it("without a token is repeated with the token the refresh token obtains", async () => {
    await signIn();
    session.clearAccessToken();
    await vi.waitFor(() => expect(double.store.refresh).toBeNull());
    double.store.refresh = (await signInRefreshToken()) ?? null;
    await fail("UserService/GetUserSetting", "unauthenticated");
    await clients.userServiceClient.getUserSetting({ name: `${alice.name}/settings/GENERAL` });
    const calls = double.sentTo("UserService/GetUserSetting");
    expect(calls.map(authOf)).toEqual([null, `Bearer ${session.getAccessToken()}`]);
  });

  it("with PermissionDenied is neither retried nor the end of the session", async () => {
    const token = await signedInExpiringIn(3_600_000);
    await fail("AuthService/GetCurrentUser", "permission_denied");
    await expect(whoAmI()).rejects.toMatchObject({ code: Code.PermissionDenied });
    expect(double.sentTo("AuthService/GetCurrentUser")).toHaveLength(1);
    expect(session.getAccessToken()).toBe(token);
  });

  it("with a bare HTTP 503 passes the failure on and keeps the token", async () => {
    const token = await signedInExpiringIn(3_600_000);
    await service.fail({ path: "/lumbrel.api.v1.AuthService/GetCurrentUser", status: 503 });
    await expect(whoAmI()).rejects.toMatchObject({ code: Code.Unavailable });
    expect(session.getAccessToken()).toBe(token);
  });

  it("keeps a session signed in while the refused call was under way", async () => {
    window.location.hash = "#/auth";
    await fail("AuthService/GetCurrentUser", "unauthenticated");
    await service.fail({ path: "/lumbrel.api.v1.AuthService/RefreshToken", code: "unauthenticated", times: 1, delayMs: 500 });
    const rejected = vi.fn();
    window.addEventListener(session.AUTH_SESSION_REJECTED, rejected);
    const refused = whoAmI();
    const accessToken = await signedInExpiringIn(3_600_000);
    await expect(refused).rejects.toMatchObject({ code: Code.Unauthenticated });
    window.removeEventListener(session.AUTH_SESSION_REJECTED, rejected);

    expect(rejected).not.toHaveBeenCalled();
    expect(session.getAccessToken()).toBe(accessToken);
    expect(double.store.refresh).toBeTruthy();
  });

  it("keeps a sign-in that stored its refresh token while a call refused without a session was under way", async () => {
    window.location.hash = "#/auth";
    await fail("AuthService/GetCurrentUser", "unauthenticated");
    const rejected = vi.fn();
    window.addEventListener(session.AUTH_SESSION_REJECTED, rejected);
    const refreshing = double.hold({ method: "AuthService/RefreshToken" });
    const refused = whoAmI();
    await refreshing.reached;
    // The sign-in's refresh token is stored; the page does not hold its access token yet.
    const storing = double.hold("save_refresh_token");
    const signedIn = signIn();
    await storing.reached;
    refreshing.release();
    await expect(refused).rejects.toMatchObject({ code: Code.Unauthenticated });
    storing.release();
    await signedIn;
    window.removeEventListener(session.AUTH_SESSION_REJECTED, rejected);

    expect(rejected).not.toHaveBeenCalled();
    expect(double.shell.commands()).not.toContain("clear_refresh_token");
    expect(double.store.refresh).toBeTruthy();
  });

  describe("twice with Unauthenticated", () => {
    it.each([
      ["", "#/auth"],
      ["#/", "#/auth"],
      ["#/setting", "#/auth"],
      ["#/auth", "#/auth"],
      ["#/auth/callback", "#/auth/callback"],
      ["#/quick-memo", "#/quick-memo"],
      ["#/note-window/abc", "#/note-window/abc"],
    ])("on %j clears the token, raises the event, and leaves the page at %j", async (start, end) => {
      window.location.hash = start;
      await signedInExpiringIn(3_600_000);
      const rejected = vi.fn();
      window.addEventListener(session.AUTH_SESSION_REJECTED, rejected);
      await fail("AuthService/GetCurrentUser", "unauthenticated", 2);
      await expect(whoAmI()).rejects.toMatchObject({ code: Code.Unauthenticated });
      window.removeEventListener(session.AUTH_SESSION_REJECTED, rejected);

      expect(double.sentTo("AuthService/GetCurrentUser")).toHaveLength(2);
      expect(rejected).toHaveBeenCalledTimes(1);
      expect(session.getAccessToken()).toBeUndefined();
      expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
      expect(double.store.token).toBeNull();
      await vi.waitFor(() => expect(double.store.refresh).toBeNull());
      expect(window.location.hash).toBe(end);
    });
  });
});

describe("outside the shell", () => {
  it("requests carry cookies and the client's headers, never a refresh token, and call no native command", async () => {
    double.shell.remove();
    vi.resetModules();
    session = await import("./index");
    clients = await import("./clients");
    const sent = vi.spyOn(globalThis, "fetch");
    const { accessToken } = await signIn();
    session.setAccessToken(accessToken, new Date(Date.now() + 3_600_000));
    await session.apiFetch(`${service.url}/lumbrel.api.v1.AuthService/RefreshToken`, { method: "POST" });
    await clients.authServiceClient.signOut({});

    expect(sent.mock.calls.length).toBeGreaterThanOrEqual(3);
    for (const [, init] of sent.mock.calls) {
      const headers = new Headers(init?.headers);
      expect([init?.credentials, headers.get("x-client-platform"), headers.has("x-refresh-token")]).toEqual(["include", "web", false]);
    }
    expect(double.shell.calls).toEqual([]);
  });
});

describe("the refresh token stays with the service", () => {
  const foreign = () => service.url.replace("127.0.0.1", "localhost");

  it("a request to another origin with a refresh path gets no refresh token", async () => {
    await signIn();
    await session.apiFetch(`${foreign()}/lumbrel.api.v1.AuthService/RefreshToken`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: "{}",
    });
    const [request] = double.sentTo("AuthService/RefreshToken");
    expect(request.headers.has("x-refresh-token")).toBe(false);
  });

  it("a refresh cookie from another origin is not taken", async () => {
    const response = await session.apiFetch(`${foreign()}/lumbrel.api.v1.AuthService/SignIn`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ passwordCredentials: { username: alice.username, password: alice.password } }),
    });
    expect(response.headers.get("set-cookie")).toContain("lumbrel_refresh=");
    expect(double.shell.commands()).not.toContain("save_refresh_token");
  });
});

/** A fresh sign-in's refresh cookie, made beside the page's session. */
async function signInRefreshToken(): Promise<string | undefined> {
  const response = await fetch(`${service.url}/lumbrel.api.v1.AuthService/SignIn`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ passwordCredentials: { username: alice.username, password: alice.password } }),
  });
  return response.headers
    .getSetCookie()
    .find((c) => c.startsWith("lumbrel_refresh="))
    ?.split(/[=;]/)[1];
}
