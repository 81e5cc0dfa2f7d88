// Test support: a page signed in to the service double over loopback, with the providers the
// settings use, and the service's stored general setting.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, render, waitFor } from "@testing-library/react";
import { IDBFactory } from "fake-indexeddb";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, vi } from "vitest";
import type { ServiceHandle } from "../../../../tests/service/harness.mjs";
import { startService, testUsers } from "../../../../tests/service/harness.mjs";

export const alice = testUsers.alice;
/** The administrator `adminService` seeds. */
export const root = { username: "root", password: "root-test-password" };

export interface SignedInPage {
  auth: () => import("../../frame/session").AuthValue;
  client: QueryClient;
}

/** Fresh modules built for the double's address, the user's token stored. */
export async function signInAlice(service: ServiceHandle, user: { username: string; password: string } = alice) {
  localStorage.clear();
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.stubGlobal("__UPDATE_BASE_URL__", service.updateUrl);
  vi.resetModules();
  desktopViewport();
  const token = await service.signIn(user.username, user.password);
  localStorage.setItem("lumbrel_access_token", token);
  localStorage.setItem("lumbrel_token_expires_at", new Date(Date.now() + 3600_000).toISOString());
}

/** One service double for the test file, reset before each test and then prepared by `prepare`. */
function serviceForFile(prepare: (service: ServiceHandle) => Promise<void>): ServiceHandle {
  let handle: ServiceHandle | undefined;
  beforeAll(async () => {
    handle = await startService({ port: 0, updatePort: 0 });
  });
  afterAll(() => handle?.stop());
  beforeEach(async () => {
    await handle!.reset();
    await prepare(handle!);
  });
  afterEach(() => {
    cleanup();
    vi.unstubAllGlobals();
    vi.restoreAllMocks();
  });
  return new Proxy({} as ServiceHandle, {
    get: (_, key) => {
      const value = Reflect.get(handle!, key);
      return typeof value === "function" ? value.bind(handle) : value;
    },
  });
}

/** Before each test alice is signed in with the English texts; after each the page is unmounted and the stubbed globals go. */
export function signedInService(): ServiceHandle {
  return serviceForFile(async (service) => {
    await signInAlice(service);
    const { setInterfaceLanguage } = await import("../../kit/i18n");
    await setInterfaceLanguage("en");
  });
}

/** Before each test the administrator `root` is seeded; the test signs in whom it needs. */
export function adminService(): ServiceHandle {
  return serviceForFile(async (service) => void (await service.seed({ users: [{ ...root, role: "ADMIN" }] })));
}

/** The settings page at `section`, in English, for the user signed in last. */
export async function renderSetting(section: string): Promise<SignedInPage> {
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
  const { Setting } = await import("..");
  return renderSignedIn(
    <MemoryRouter initialEntries={[`/setting?section=${section}`]}>
      <Setting />
    </MemoryRouter>,
  );
}

/** A desktop-wide window: "min-width" queries match, the rest do not. */
export function desktopViewport() {
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: query.includes("min-width"),
    media: query,
    addEventListener() {},
    removeEventListener() {},
  }));
}

/** Renders `children` inside the query, app-lock, auth and view providers and waits for the signed-in user. */
export async function renderSignedIn(children: ReactNode): Promise<SignedInPage> {
  const session = await import("../../frame/session");
  const state = await import("../../frame/state");
  const { ToastHost } = await import("../../kit");
  const { AppLockProvider } = await import("../../contexts/AppLockContext");
  globalThis.indexedDB = new IDBFactory();
  const client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  let auth: import("../../frame/session").AuthValue | undefined;
  const Probe = () => {
    auth = session.useAuth();
    return null;
  };
  render(
    <QueryClientProvider client={client}>
      <AppLockProvider>
        <session.InstanceProvider>
          <session.AuthProvider>
            <state.ViewProvider>
              <Probe />
              {children}
              <ToastHost desktopShell={false} />
            </state.ViewProvider>
          </session.AuthProvider>
        </session.InstanceProvider>
      </AppLockProvider>
    </QueryClientProvider>,
  );
  await waitFor(() => {
    if (!auth) throw new Error("the app lock is still reading its credential");
  });
  await act(async () => {
    await auth!.initialize();
  });
  return { auth: () => auth!, client };
}

/** A system notification `sender` (an administrator) sends to every user. */
export async function sendNotification(
  service: ServiceHandle,
  sender: { username: string; password: string },
  notification: { title: string; content: string; link?: string },
) {
  const token = await service.signIn(sender.username, sender.password);
  const answer = await fetch(`${service.url}/lumbrel.api.v1.UserService/CreateSystemNotification`, {
    method: "POST",
    headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
    body: JSON.stringify({ link: "", ...notification }),
  });
  if (answer.status !== 200) throw new Error(`CreateSystemNotification: ${answer.status}`);
}

/** The general setting the service holds for alice. */
export async function storedGeneral() {
  const { userServiceClient } = await import("../../frame/service/session/clients");
  const { settings } = await userServiceClient.listUserSettings({ parent: alice.name });
  const general = settings.find((s) => s.value.case === "generalSetting");
  return general?.value.case === "generalSetting" ? general.value.value : undefined;
}
