// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { State } from "../../frame/service/api";
import { t } from "../../kit";
import { i18n, setInterfaceLanguage } from "../../kit/i18n";

const auth = vi.hoisted(() => ({
  value: { currentUser: undefined as unknown, isInitialized: true, userGeneralSetting: undefined, initialize: async () => {} },
}));
vi.mock("../../frame/session", () => ({
  useAuth: () => auth.value,
  useInstance: () => ({ isInitialized: true, isLoading: false, hasError: false, profile: { initialized: true }, generalSetting: {} }),
}));
vi.mock("../layout", async () => {
  const { Outlet } = await import("react-router");
  const Frame = () => (
    <div data-testid="signed-in-shell">
      <Outlet />
    </div>
  );
  return { RootLayout: Frame, MainLayout: () => <Outlet /> };
});
vi.mock("../../notes/screens", () => ({
  Home: () => <p>home</p>,
  Archived: () => <p>archived</p>,
  MemoDetail: () => <p>memo</p>,
  MemoPrintHost: () => null,
}));
vi.mock("../../shortcuts", async (original) => ({ ...(await original<object>()), usePrintShortcut: () => {} }));
vi.mock("../../sign-in/SignInRoute", async () => {
  const { Outlet } = await import("react-router");
  return { SignInRoute: () => <Outlet /> };
});
const typography = vi.hoisted(() => ({ calls: 0 }));
vi.mock("../../settings", () => ({ Setting: () => <p>settings</p>, MePage: () => <p>me page</p> }));
vi.mock("../../settings/typography/useTypography", () => ({ useTypography: () => void typography.calls++ }));
vi.mock("../../components/AppLock", () => ({ WindowLockCover: () => null }));
vi.mock("../../notes/windows", () => ({ QuickMemo: () => <p>quick memo page</p>, NoteWindow: () => <p>note window page</p> }));

import { APP_ROUTES } from "./routes";

const signedIn = (state = State.NORMAL) => (auth.value = { ...auth.value, currentUser: { name: "users/1", state }, isInitialized: true });
const signedOut = () => (auth.value = { ...auth.value, currentUser: undefined, isInitialized: true });

function open(...entries: string[]) {
  const router = createMemoryRouter(APP_ROUTES, { initialEntries: entries, initialIndex: entries.length - 1 });
  render(<RouterProvider router={router} />);
  return router;
}

beforeEach(() => localStorage.clear());
afterEach(cleanup);

describe("the route table", () => {
  it.each([
    ["/explore", "/random-review"],
    ["/weekly-report", "/insight"],
    ["/board/b1", "/"],
    ["/sign-in", "/auth"],
    ["/m/abc", "/rarid/abc"],
  ])("%s ends on %s", async (from, to) => {
    signedIn();
    const router = open(from);
    await vi.waitFor(() => expect(router.state.location.pathname).toBe(to));
  });

  it("replaces the short memo address, so going back skips it", async () => {
    signedIn();
    const router = open("/archived", "/m/abc");
    await vi.waitFor(() => expect(router.state.location.pathname).toBe("/rarid/abc"));
    await router.navigate(-1);
    expect(router.state.location.pathname).toBe("/archived");
  });

  it("keeps a uid with a slash whole through the short address", async () => {
    signedIn();
    const router = open("/m/a%2Fb");
    await vi.waitFor(() => expect(router.state.location.pathname).toBe("/rarid/a%2Fb"));
    expect(router.state.matches.at(-1)?.params.uid).toBe("a/b");
  });

  it("sends a signed-out window from a signed-in route to sign-in", async () => {
    signedOut();
    const router = open("/todo");
    await vi.waitFor(() => expect(router.state.location.pathname).toBe("/auth"));
  });

  it("lets a stored token render the signed-in shell while the session starts", async () => {
    auth.value = { ...auth.value, currentUser: undefined, isInitialized: false };
    localStorage.setItem("lumbrel_access_token", "t");
    localStorage.setItem("lumbrel_token_expires_at", "2999-01-01T00:00:00Z");
    const router = open("/setting");
    expect(await screen.findByTestId("signed-in-shell")).toBeTruthy();
    expect(router.state.location.pathname).toBe("/setting");
  });

  it("sends an account on its way to deletion to its own page from any signed-in route", async () => {
    signedIn(State.ARCHIVED);
    const router = open("/random-walk");
    await vi.waitFor(() => expect(router.state.location.pathname).toBe("/account-deletion-pending"));
  });

  it("renders the quick-memo and note-window pages without the sign-in guard", async () => {
    signedOut();
    open("/quick-memo");
    expect(await screen.findByText("quick memo page")).toBeTruthy();
    cleanup();
    const router = open("/note-window/m1");
    expect(await screen.findByText("note window page")).toBeTruthy();
    expect(router.state.location.pathname).toBe("/note-window/m1");
  });

  it.each(["/no/such/page", "/404"])("shows the not-found page on %s, signed out too", async (path) => {
    signedOut();
    open(path);
    expect(await screen.findByText("404")).toBeTruthy();
  });

  it("the not-found page leads back to the page before it", async () => {
    signedIn();
    const router = open("/archived", "/user-content-fn-1");
    expect(await screen.findByText("404")).toBeTruthy();
    act(() => screen.getByRole("button", { name: t("router.back") }).click());
    await vi.waitFor(() => expect(router.state.location.pathname).toBe("/archived"));
  });

  it.each(["/auth", "/quick-memo", "/note-window/m1"])("applies the account's typography on %s, signed out too", async (path) => {
    signedOut();
    typography.calls = 0;
    open(path);
    await vi.waitFor(() => expect(typography.calls).toBeGreaterThan(0));
  });

  it.each(["/quick-memo", "/note-window/m1"])("%s switches to the account's language", async (path) => {
    signedIn();
    auth.value = { ...auth.value, userGeneralSetting: { locale: "en" } as never };
    await setInterfaceLanguage("zh-Hans");
    try {
      open(path);
      await vi.waitFor(() => expect(i18n.language).toBe("en"));
    } finally {
      auth.value = { ...auth.value, userGeneralSetting: undefined };
      await setInterfaceLanguage("zh-Hans");
    }
  });

  it("renders the Me page on /me", async () => {
    signedIn();
    open("/me");
    expect(await screen.findByText("me page")).toBeTruthy();
  });

  it("shows the permission page on /403", async () => {
    signedOut();
    open("/403");
    expect(await screen.findByText("403")).toBeTruthy();
  });
});

describe("a page loaded on demand", () => {
  it("waits for the areas to have registered into the screens' slots", async () => {
    vi.resetModules();
    const { loadAreas } = await import("../boot/areas");
    const { APP_ROUTES: routes } = await import("./routes");
    let registered = () => {};
    loadAreas(() => new Promise<void>((resolve) => (registered = resolve)));
    signedIn();
    render(<RouterProvider router={createMemoryRouter(routes, { initialEntries: ["/me"] })} />);
    // Turns enough for the mocked layout and page to load and render, were they not held back.
    await act(async () => {
      for (let i = 0; i < 10; i++) await new Promise((turn) => setTimeout(turn, 0));
    });
    expect(screen.queryByText("me page")).toBeNull();
    registered();
    expect(await screen.findByText("me page")).toBeTruthy();
    loadAreas(() => Promise.resolve());
  });
});
