// @vitest-environment jsdom
// Sign-out inside the shell only moves the page to the sign-in route: the app lock of every open
// window must forget the user who left, so the next account starts unlocked with no PIN.
import { act, cleanup, render } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { IDBFactory } from "fake-indexeddb";
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

it("signing out resets the app lock of every window: the next account can neither be locked nor meets the old PIN", async () => {
  const lockModule = await import("./index");
  const session = await import("../../frame/session");
  const { setAccessToken } = await import("../../frame/service/session");
  const queryClient = new QueryClient();
  const signIn = async (user: { username: string; password: string }) =>
    setAccessToken(await service.signIn(user.username, user.password), new Date(Date.now() + 3600_000));

  type Seen = { lock?: ReturnType<typeof lockModule.useAppLock>; canLock?: boolean; auth?: ReturnType<typeof session.useAuth> };
  const windows: Seen[] = [];
  /** One window's page: its own app lock (and in the main window the session). */
  const openWindow = (withSession: boolean) => {
    const seen: Seen = {};
    windows.push(seen);
    const Probe = () => {
      seen.lock = lockModule.useAppLock();
      seen.canLock = lockModule.useCanLock();
      return null;
    };
    const AuthProbe = () => {
      seen.auth = session.useAuth();
      return null;
    };
    render(
      <QueryClientProvider client={queryClient}>
        <lockModule.AppLockProvider>
          <Probe />
          {withSession && (
            <session.AuthProvider>
              <AuthProbe />
            </session.AuthProvider>
          )}
        </lockModule.AppLockProvider>
      </QueryClientProvider>,
    );
    return seen;
  };
  const settle = (step: () => unknown) => act(async () => void (await step()));

  await signIn(testUsers.alice);
  const main = openWindow(true);
  await vi.waitFor(() => expect(main.lock?.hydrated).toBe(true));
  await settle(() => main.auth!.initialize());
  await settle(async () => expect(await main.lock!.configurePin("112233")).toEqual({ ok: true }));
  const note = openWindow(false);
  await vi.waitFor(() => expect(note.lock?.phase).toBe("unlocked"));
  await settle(() => main.lock!.lock());
  await vi.waitFor(() => expect(windows.map((w) => w.lock!.phase)).toEqual(["locked", "locked"]));

  await settle(() => main.auth!.logout());
  await vi.waitFor(() =>
    expect(windows.map((w) => [w.lock!.phase, w.lock!.credential, w.lock!.hasCachedHash, w.canLock])).toEqual([
      ["unconfigured", null, false, false],
      ["unconfigured", null, false, false],
    ]),
  );
  expect(localStorage.getItem("quilvane-app-lock-state")).toBeNull();

  // bob signs in on the same page: nothing offers to lock, the menu's lock action does nothing.
  await signIn(testUsers.bob);
  await settle(() => main.auth!.initialize());
  expect(main.auth!.currentUser?.name).toBe(testUsers.bob.name);
  await settle(() => window.dispatchEvent(new Event(lockModule.DESKTOP_LOCK_SCREEN)));
  expect(windows.map((w) => [w.lock!.phase, w.canLock])).toEqual([
    ["unconfigured", false],
    ["unconfigured", false],
  ]);
  expect(await main.lock!.unlock("112233")).toEqual({ ok: false, reason: "wrong-pin" });
}, 60_000);
