// @vitest-environment jsdom
// The auth and instance providers against the service double over real loopback HTTP.
import { act, cleanup, render } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { installShellDouble, type ShellDouble } from "../service/session/shell-double.test-support";
import type { FakeShell } from "../testing/fake-shell";
import type { AuthValue } from "./auth-context";
import type { InstanceValue } from "./InstanceProvider";

type Modules = {
  auth: typeof import("./index");
  instance: typeof import("./InstanceProvider");
  boot: typeof import("./boot-session");
  flags: typeof import("./instance-flags");
  session: typeof import("../service/session");
  clients: typeof import("../service/session/clients");
  mirror: typeof import("./signed-in-user");
};

let service: ServiceHandle;
let m: Modules;
let shell: FakeShell | undefined;
let queryClient: QueryClient;
const { alice } = testUsers;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

/** A fresh page: new module state, built for the double's address. */
async function freshPage() {
  vi.resetModules();
  m = {
    auth: await import("./index"),
    instance: await import("./InstanceProvider"),
    boot: await import("./boot-session"),
    flags: await import("./instance-flags"),
    session: await import("../service/session"),
    clients: await import("../service/session/clients"),
    mirror: await import("./signed-in-user"),
  };
}

beforeEach(async () => {
  await service.reset();
  localStorage.clear();
  window.location.hash = "#/";
  vi.stubGlobal("__API_BASE_URL__", service.url);
  queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  await freshPage();
});
afterEach(() => {
  cleanup();
  shell?.remove();
  shell = undefined;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** A page inside the stand-in shell, its requests carried out over loopback; extra commands answered too. */
async function inShellDouble(extra: Record<string, unknown> = {}): Promise<ShellDouble> {
  const double = installShellDouble();
  shell = double.shell;
  const w = window as unknown as { shellBridge: { invoke(cmd: string, args?: object): Promise<unknown> } };
  const invoke = w.shellBridge.invoke;
  w.shellBridge.invoke = async (cmd, args) => {
    if (cmd in extra) {
      double.shell.calls.push({ cmd, args: (args ?? {}) as Record<string, unknown> });
      return extra[cmd];
    }
    return invoke(cmd, args);
  };
  await freshPage();
  return double;
}
const signInInsideShell = async () => {
  const answer = await m.clients.authServiceClient.signIn({
    credentials: { case: "passwordCredentials", value: { username: alice.username, password: alice.password } },
  });
  m.session.setAccessToken(answer.accessToken, new Date(Date.now() + 3600_000));
};

const signedInToken = async () => {
  const token = await service.signIn(alice.username, alice.password);
  localStorage.setItem("lumbrel_access_token", token);
  localStorage.setItem("lumbrel_token_expires_at", new Date(Date.now() + 3600_000).toISOString());
  return token;
};
const cachedAlice = {
  user: { name: alice.name, username: alice.username, displayName: "Cached Alice" },
  general: null,
  webhooks: null,
  shortcuts: [],
};
const storedCache = () => JSON.parse(localStorage.getItem("quilvane.startup.auth.v1") ?? "null");

/** Renders the providers; answers live views of their values. */
function mount(children?: ReactNode) {
  const seen: { auth?: AuthValue; instance?: InstanceValue } = {};
  const Probe = () => {
    seen.auth = m.auth.useAuth();
    seen.instance = m.instance.useInstance();
    return null;
  };
  render(
    <QueryClientProvider client={queryClient}>
      <m.instance.InstanceProvider>
        <m.auth.AuthProvider>
          <Probe />
          {children}
        </m.auth.AuthProvider>
      </m.instance.InstanceProvider>
    </QueryClientProvider>,
  );
  return { auth: () => seen.auth!, instance: () => seen.instance! };
}
const run = (step: () => Promise<unknown>) => act(async () => void (await step()));

describe("AuthProvider", () => {
  it("starts signed out and not initialised without a token, and removes a leftover start-up cache", async () => {
    localStorage.setItem("quilvane.startup.auth.v1", JSON.stringify(cachedAlice));
    const view = mount();
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: false });
    expect(localStorage.getItem("quilvane.startup.auth.v1")).toBeNull();
    await run(() => view.auth().initialize());
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true, isLoading: false });
  });

  it("initialises from the service: user, settings, the query cache, the start-up cache and the mirror's user", async () => {
    await signedInToken();
    const view = mount();
    await run(() => view.auth().initialize());
    const auth = view.auth();
    expect(auth.currentUser?.username).toBe(alice.username);
    expect(auth.userGeneralSetting).toBeDefined();
    expect(auth).toMatchObject({ isInitialized: true, isLoading: false, shortcuts: [] });
    expect(queryClient.getQueryData(["users", "current"])).toBe(auth.currentUser);
    expect(queryClient.getQueryData(["users", "detail", alice.name])).toBe(auth.currentUser);
    expect(storedCache().user).toMatchObject({ name: alice.name, username: alice.username });
    expect(m.mirror.signedInUserName()).toBe(alice.name);
  });

  it("a start-up check answered while a sign-in stores its refresh token leaves the new session whole", async () => {
    const double = await inShellDouble();
    window.location.hash = "#/auth";
    const view = mount();
    const checking = double.hold({ method: "AuthService/GetCurrentUser" });
    const storing = double.hold("save_refresh_token");
    let check!: Promise<void>;
    act(() => void (check = view.auth().initialize()));
    await checking.reached;
    const signedIn = signInInsideShell();
    await storing.reached;
    checking.release();
    await run(() => check);
    storing.release();
    await run(() => signedIn);

    expect(double.shell.commands()).not.toContain("clear_refresh_token");
    expect(double.store.refresh).toBeTruthy();
    expect(m.session.getAccessToken()).toBeDefined();
  });

  it("a start-up cache shows the cached user at once, and keeps it when the service is unreachable", async () => {
    await signedInToken();
    localStorage.setItem("quilvane.startup.auth.v1", JSON.stringify(cachedAlice));
    await service.fail({ path: "/lumbrel.api.v1.AuthService/GetCurrentUser", code: "unavailable" });
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const view = mount();
    expect(view.auth()).toMatchObject({ isInitialized: true, isLoading: true });
    expect(view.auth().currentUser?.displayName).toBe("Cached Alice");
    expect(queryClient.getQueryData<{ displayName: string }>(["users", "detail", alice.name])?.displayName).toBe("Cached Alice");
    await run(() => view.auth().initialize());
    expect(view.auth()).toMatchObject({ isInitialized: true, isLoading: false });
    expect(view.auth().currentUser?.displayName).toBe("Cached Alice");
    expect(m.session.getAccessToken()).toBeDefined();
    expect(error).toHaveBeenCalledWith("Failed to initialize auth:", expect.anything());
  });

  it("a start-up cache ends with the session when the service answers Unauthenticated", async () => {
    localStorage.setItem("lumbrel_access_token", "stale-token");
    localStorage.setItem("lumbrel_token_expires_at", new Date(Date.now() + 3600_000).toISOString());
    localStorage.setItem("quilvane.startup.auth.v1", JSON.stringify(cachedAlice));
    vi.spyOn(console, "error").mockImplementation(() => {});
    const view = mount();
    await run(() => view.auth().initialize());
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true });
    expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
    expect(localStorage.getItem("quilvane.startup.auth.v1")).toBeNull();
  });

  it("an unreadable start-up cache is dropped", async () => {
    await signedInToken();
    localStorage.setItem("quilvane.startup.auth.v1", JSON.stringify({ user: { name: 5 } }));
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const view = mount();
    expect(view.auth().isInitialized).toBe(false);
    expect(localStorage.getItem("quilvane.startup.auth.v1")).toBeNull();
  });

  it("sign-out inside the shell ends the session everywhere, even when the service call fails", async () => {
    const double = await inShellDouble({ app_lock_clear: null });
    await run(async () => void (await signInInsideShell()));
    const view = mount();
    await run(() => view.auth().initialize());
    expect(view.auth().currentUser?.name).toBe(alice.name);
    expect(double.store.token).toBe(localStorage.getItem("lumbrel_access_token"));
    queryClient.setQueryData(["users", "stats", "x"], 1);
    await service.fail({ path: "/lumbrel.api.v1.AuthService/SignOut", code: "unavailable" });
    vi.spyOn(console, "error").mockImplementation(() => {});
    await run(() => view.auth().logout());
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true, isLoading: false, shortcuts: [] });
    expect(double.shell.commands()).toContain("app_lock_clear");
    expect(console.error).toHaveBeenCalledWith("[AuthContext] Failed to sign out:", expect.anything());
    expect(double.store).toEqual({ token: null, expires: null, refresh: null });
    expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
    expect(localStorage.getItem("quilvane.startup.auth.v1")).toBeNull();
    expect(queryClient.getQueryCache().getAll()).toHaveLength(0);
    expect(m.mirror.signedInUserName()).toBeUndefined();
  });

  it("a rejected session signs the page out; a general-setting update is merged in", async () => {
    await signedInToken();
    const view = mount();
    await run(() => view.auth().initialize());
    act(() => void window.dispatchEvent(new CustomEvent("auth-general-setting-updated", { detail: { theme: "forest", fontSize: "18" } })));
    expect(view.auth().userGeneralSetting).toMatchObject({ theme: "forest", fontSize: "18", memoFold: "auto" });
    act(() => void window.dispatchEvent(new Event(m.session.AUTH_SESSION_REJECTED)));
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true });
    expect(m.mirror.signedInUserName()).toBeUndefined();
  });

  it("a page whose first check finds the service unreachable shows nobody but keeps the stored session", async () => {
    await signedInToken();
    const token = localStorage.getItem("lumbrel_access_token");
    await service.fail({ path: "/lumbrel.api.v1.AuthService/GetCurrentUser", code: "unavailable" });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const view = mount();
    await run(() => view.auth().initialize());
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true });
    expect(localStorage.getItem("lumbrel_access_token")).toBe(token);
  });

  it("a sign-out in another window (its token leaves the shared storage) signs this one out; other keys do not", async () => {
    await signedInToken();
    const view = mount();
    await run(() => view.auth().initialize());
    queryClient.setQueryData(["rarid", "list"], 1);
    const storageEvent = (key: string) => act(() => void window.dispatchEvent(new StorageEvent("storage", { key, newValue: null })));
    storageEvent("some-other-key");
    localStorage.removeItem("lumbrel_access_token");
    storageEvent("some-other-key");
    expect(view.auth().currentUser?.name).toBe(alice.name);
    storageEvent("lumbrel_access_token");
    expect(view.auth()).toMatchObject({ currentUser: undefined, isInitialized: true });
    expect(m.session.getAccessToken()).toBeUndefined();
    expect(queryClient.getQueryCache().getAll()).toHaveLength(0);
  });

  it("refetching the settings keeps the locally stored theme and appearance", async () => {
    await signedInToken();
    const view = mount();
    await run(() => view.auth().initialize());
    // The time zone's write after the start first: its answer, the account's whole setting, landing
    // after the refetch would show the account's look.
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    await vi.waitFor(() => expect(view.auth().userGeneralSetting?.timezone).toBe(zone));
    localStorage.setItem("lumbrel-theme", "ink-paper");
    localStorage.setItem("lumbrel-appearance", "dark");
    await run(() => view.auth().refetchSettings());
    expect(view.auth().userGeneralSetting).toMatchObject({ theme: "ink-paper", appearanceMode: "dark" });
  });

  it("completing a sign-in shows the user at once and the settings when they arrive", async () => {
    await signedInToken();
    const { user } = await m.clients.authServiceClient.getCurrentUser({});
    const view = mount();
    let done!: Promise<void>;
    act(() => void (done = view.auth().completeSignIn(user!)));
    expect(view.auth()).toMatchObject({ currentUser: user, userGeneralSetting: undefined, isInitialized: true });
    await run(() => done);
    expect(view.auth().userGeneralSetting).toBeDefined();
  });

  it("warms the avatar, a service file behind the access token, so the account shows it at once", async () => {
    await signedInToken();
    await service.seed({
      attachments: [{ id: "face", creator: alice.username, filename: "face.png", type: "image/png", contentBase64: btoa("picture") }],
    });
    await m.clients.userServiceClient.updateUser({
      user: { name: alice.name, avatarUrl: "/file/attachments/face/face.png" },
      updateMask: { paths: ["avatar_url"] },
    });
    expect((await fetch(`${service.url}/file/attachments/face/face.png`)).status).toBe(401);
    const made = new Map<string, Blob>();
    vi.stubGlobal("URL", Object.assign(URL, { createObjectURL: (blob: Blob) => `blob:${made.set(`blob:${made.size}`, blob).size - 1}` }));

    const view = mount();
    await run(() => view.auth().initialize());
    await vi.waitFor(() => expect(made.size).toBe(1));
    const [[objectUrl, blob]] = [...made];
    const text = await new Promise<string>((resolve) => {
      const reader = new FileReader();
      reader.onload = () => resolve(String(reader.result));
      reader.readAsText(blob!);
    });
    expect(text).toBe("picture");
    // Shown from the first paint: the warm-up filled the loader's cache.
    const Avatar = () => <img alt="" src={m.auth.useAvatarUrl(view.auth().currentUser)} />;
    const { container } = render(
      <QueryClientProvider client={queryClient}>
        <Avatar />
      </QueryClientProvider>,
    );
    expect(container.querySelector("img")?.getAttribute("src")).toBe(objectUrl);
    expect(made.size).toBe(1);
  });

  it("throws outside its provider", () => {
    const Lost = () => (m.auth.useAuth(), null);
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Lost />)).toThrow("useAuth must be used within AuthProvider");
  });
});

describe("time-zone sync", () => {
  it("writes the browser's zone once when the account's differs", async () => {
    await signedInToken();
    const zone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    const view = mount();
    await run(() => view.auth().initialize());
    await vi.waitFor(() => expect(view.auth().userGeneralSetting?.timezone).toBe(zone));
    const stored = await m.clients.userServiceClient.getUserSetting({ name: `${alice.name}/settings/GENERAL` });
    expect(stored.value.case === "generalSetting" && stored.value.value.timezone).toBe(zone);
  });
});

describe("InstanceProvider", () => {
  const profilePath = "/lumbrel.api.v1.InstanceService/GetInstanceProfile";

  it("loads the profile and the general and memo-related settings, retrying twice", async () => {
    await service.fail({ path: profilePath, code: "unavailable", times: 2 });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const view = mount();
    await run(() => view.instance().initialize());
    expect(view.instance()).toMatchObject({ isInitialized: true, isLoading: false, hasError: false });
    expect(view.instance().settings.map((s) => s.name)).toEqual(["instance/settings/GENERAL", "instance/settings/MEMO_RELATED"]);
    expect(console.error).toHaveBeenCalledWith("Failed to initialize instance (attempt 2/3):", expect.anything());
    expect(JSON.parse(localStorage.getItem("quilvane.startup.instance.v1")!).settings).toHaveLength(2);
  });

  it.each([
    ["without a cache reports the error", false, true],
    ["seeded never reports an error", true, false],
  ])("after three failures, %s", async (_, seeded, hasError) => {
    if (seeded) {
      localStorage.setItem(
        "quilvane.startup.instance.v1",
        JSON.stringify({
          profile: { version: "cached" },
          settings: [{ name: "instance/settings/MEMO_RELATED", memoRelatedSetting: { disallowPublicVisibility: true } }],
        }),
      );
      await freshPage();
    }
    await service.fail({ path: profilePath, code: "unavailable", times: 3 });
    vi.spyOn(console, "error").mockImplementation(() => {});
    const view = mount();
    expect(view.instance().isInitialized).toBe(seeded);
    expect(m.flags.instanceFlags.disallowPublicVisibility).toBe(seeded);
    expect(view.instance().memoRelatedSetting.disallowPublicVisibility).toBe(seeded);
    await run(() => view.instance().initialize());
    expect(view.instance()).toMatchObject({ isInitialized: true, isLoading: false, hasError });
    expect(console.error).toHaveBeenCalledWith("Failed to initialize instance:", expect.anything());
  });

  it("an absent setting reads as an empty record of its kind", async () => {
    const view = mount();
    expect(view.instance().storageSetting.filepathTemplate).toBe("");
    expect(view.instance().generalSetting.disallowUserRegistration).toBe(false);
  });
});

describe("the boot's session", () => {
  it.each([
    ["takes the shell's token", true, alice.name],
    ["leaves the token to the main window outside a note window", false, undefined],
  ])("a note window %s before it initialises", async (_, noteWindow, signedInUser) => {
    const double = await inShellDouble();
    double.store.token = await service.signIn(alice.username, alice.password);
    double.store.expires = new Date(Date.now() + 3600_000).toISOString();
    const seen: { session?: ReturnType<typeof m.boot.useBootSession> } = {};
    const Probe = () => ((seen.session = m.boot.useBootSession(noteWindow)), null);
    mount(<Probe />);
    expect(seen.session).toMatchObject({ hasAccessToken: false, initialized: false });
    act(() => seen.session!.initialize());
    await vi.waitFor(async () => {
      await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
      expect(seen.session!.initialized).toBe(true);
    });
    expect(seen.session).toMatchObject({ hasAccessToken: noteWindow, signedInUser });
  });
});
