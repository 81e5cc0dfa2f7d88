// @vitest-environment jsdom
// WeChat sign-in in the interface: the desktop QR panel over a shell double of the QR view's
// commands, the callback page, the phone step and the web kind's bridge message, against the
// service double over loopback.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ComponentType } from "react";
import { createMemoryRouter, RouterProvider, useLocation } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../tests/service/harness.mjs";
import { installShellDouble, type ShellDouble } from "../frame/service/session/shell-double.test-support";

let service: ServiceHandle;
let double: ShellDouble | undefined;
let pages: typeof import(".");

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset({ fixture: "wechat" });
  localStorage.clear();
  sessionStorage.clear();
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.stubGlobal("__WEBSITE_URL__", "https://www.example.invalid");
  vi.stubGlobal(
    "ResizeObserver",
    class {
      observe() {}
      disconnect() {}
    },
  );
  // jsdom lays nothing out: the QR box reports the size it is drawn at.
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const box = this.classList.contains("wechat-qr-box");
    return { left: 40, top: 80, width: box ? 236 : 0, height: box ? 236 : 0, right: 0, bottom: 0, x: 40, y: 80, toJSON() {} } as DOMRect;
  });
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  double?.shell.remove();
  double = undefined;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** The QR view's commands: the embed call waits until the test answers it or the view is closed. */
function qrView() {
  let answer: (value: unknown) => void = () => {};
  let refuse: (reason: unknown) => void = () => {};
  const opened: Record<string, unknown>[] = [];
  const answers = {
    wechat_login_desktop_embed: (args: Record<string, unknown>) => {
      opened.push(args);
      return new Promise((resolve, reject) => ((answer = resolve), (refuse = reject)));
    },
    move_wechat_login_embed: null,
    close_wechat_login_embed: () => (refuse("USER_CANCELLED"), null),
  };
  return { answers, opened, answer: (code: string, state: string) => answer({ code, state }) };
}

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

async function open(path: string, state?: unknown) {
  vi.resetModules();
  pages = await import(".");
  const { AuthProvider, InstanceProvider } = await import("../frame/session");
  const kit = await import("../kit");
  await (await import("../kit/i18n")).setInterfaceLanguage("en");
  const page = (Page: ComponentType) => (
    <>
      <Page />
      <Where />
    </>
  );
  const router = createMemoryRouter(
    [
      { path: "/", element: page(() => <p>home</p>) },
      { path: "/auth", element: page(pages.SignInPage) },
      { path: "/auth/wechat-login", element: page(pages.WeChatLoginCallback) },
      { path: "/auth/wechat-mp-bind", element: page(pages.WeChatMPBindCallback) },
      { path: "/auth/wechat-bind", element: page(pages.WeChatBindCallback) },
      { path: "/setting", element: page(() => <p>settings</p>) },
    ],
    { initialEntries: [{ pathname: path.split("?")[0], search: path.includes("?") ? `?${path.split("?")[1]}` : "", state }] },
  );
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <InstanceProvider>
        <AuthProvider>
          <RouterProvider router={router} />
          <kit.ToastHost desktopShell />
        </AuthProvider>
      </InstanceProvider>
    </QueryClientProvider>,
  );
  return router;
}

const where = () => screen.getByTestId("where").textContent;

/** Opens the sign-in page in the shell and starts WeChat through the agreement; answers the view's call. */
async function startDesktopWechat() {
  const view = qrView();
  double = installShellDouble(view.answers);
  await open("/auth");
  fireEvent.click(await screen.findByRole("button", { name: "Sign in with WeChat" }));
  fireEvent.click(await screen.findByRole("button", { name: "Agree and continue" }));
  await waitFor(() => expect(view.opened).toHaveLength(1));
  const url = new URL(view.opened[0]!.authUrl as string);
  return { view, url, state: url.searchParams.get("state")! };
}

describe("desktop WeChat sign-in through the QR view", () => {
  it("lays the view over the stable box with WeChat's QR address, and the scanned code signs in", async () => {
    const { view, url, state } = await startDesktopWechat();
    expect(view.opened[0]).toMatchObject({ x: 40, y: 80, width: 236, height: 236, backgroundColor: "#ffffff" });
    expect(`${url.origin}${url.pathname}`).toBe(`${__WECHAT_OPEN_ORIGIN__}/connect/qrconnect`);
    expect(url.search).toBe(
      `?appid=wxfixture00000001&redirect_uri=${encodeURIComponent(`${__WEB_APP_ORIGIN__}/auth/wechat-login`)}&response_type=code&scope=snsapi_login&state=${state}`,
    );
    expect(url.hash).toBe("#wechat_redirect");
    await act(async () => view.answer("wx.alice-wechat", state));
    await waitFor(() => expect(where()).toBe("/"));
    expect(localStorage.getItem("lumbrel_access_token")).toBe(double!.store.token);
    expect(double!.shell.commands()).toContain("close_wechat_login_embed");
  });

  it("the page offers WeChat but, on this platform's user agent, no Apple button even with a client id", async () => {
    double = installShellDouble(qrView().answers);
    await open("/auth");
    await screen.findByRole("button", { name: "Sign in with WeChat" });
    expect(screen.queryByRole("button", { name: "Sign in with Apple" })).toBeNull();
  });

  it("a new WeChat account completes through the phone step", async () => {
    const { view, state } = await startDesktopWechat();
    await act(async () => view.answer("wx.newcomer", state));
    fireEvent.change(await screen.findByLabelText("Phone number"), { target: { value: "13600136000" } });
    fireEvent.click(screen.getByRole("button", { name: "Get code" }));
    await screen.findByRole("button", { name: "60s" });
    fireEvent.change(screen.getByLabelText("Verification code"), { target: { value: "13a6 000x" } });
    expect((screen.getByLabelText("Verification code") as HTMLInputElement).value).toBe("136000");
    fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
    await waitFor(() => expect(where()).toBe("/"));
    expect(localStorage.getItem("lumbrel_access_token")).toBeTruthy();
  });

  it.each([
    ["another state", (state: string) => ({ state: `${state}0`, age: 0 })],
    ["a state older than ten minutes", (state: string) => ({ state, age: 600_001 })],
  ])("%s signs nobody in: the panel closes with the Part's text", async (_name, make) => {
    const { view, state } = await startDesktopWechat();
    const answer = make(state);
    const record = JSON.parse(sessionStorage.getItem("oauth_state")!);
    sessionStorage.setItem("oauth_state", JSON.stringify({ ...record, timestamp: record.timestamp - answer.age }));
    await act(async () => view.answer("wx.alice-wechat", answer.state));
    expect(await screen.findByText("Sign-in state expired, please retry")).toBeTruthy();
    expect(where()).toBe("/auth");
    expect(screen.queryByText("Scan the QR code or confirm in WeChat")).toBeNull();
    expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
  });

  it("a view destroyed without a close request (EMBED_DESTROYED) shows the panel's error", async () => {
    const view = qrView();
    view.answers.wechat_login_desktop_embed = () => Promise.reject("EMBED_DESTROYED");
    double = installShellDouble(view.answers);
    await open("/auth");
    fireEvent.click(await screen.findByRole("button", { name: "Sign in with WeChat" }));
    fireEvent.click(await screen.findByRole("button", { name: "Agree and continue" }));
    expect(await screen.findByText("Failed to load WeChat sign-in, please retry")).toBeTruthy();
  });
});

describe("the callback page", () => {
  it("a code in the address without a recorded state goes back to /auth with the Part's text", async () => {
    await open("/auth/wechat-login?code=wx.alice-wechat&state=abc");
    expect(await screen.findByText("Sign-in state expired, please retry")).toBeTruthy();
    await waitFor(() => expect(where()).toBe("/auth"));
  });

  it("a refused sign-in shows its toast and returns to /auth; a native code goes with client MOBILE", async () => {
    await open("/auth/wechat-login", { code: "not-a-code" });
    expect(await screen.findByText("WeChat sign-in failed, please retry")).toBeTruthy();
    await waitFor(() => expect(where()).toBe("/auth"));
    cleanup();
    await open("/auth/wechat-login", { code: "wx.alice-wechat" });
    await waitFor(() => expect(where()).toBe("/"));
  });
});

describe("binding by redirect", () => {
  it("the official account's callback binds with idp 0 and client MP; its state is used once", async () => {
    const bob = await service.signIn("bob", "bob-test-password");
    localStorage.setItem("lumbrel_access_token", bob);
    localStorage.setItem("lumbrel_token_expires_at", new Date(Date.now() + 3600_000).toISOString());
    const { createOAuthState } = await import("./oauth-state");
    const { state } = await createOAuthState(0);
    await open(`/auth/wechat-mp-bind?code=wx.bob-wechat&state=${state}`);
    expect(await screen.findByText("Bound 🎉")).toBeTruthy();
    const bindings = await fetch(`${service.url}/lumbrel.api.v1.AuthService/GetCurrentUserBindings`, {
      method: "POST",
      headers: { "content-type": "application/json", authorization: `Bearer ${bob}` },
      body: "{}",
    });
    expect(await bindings.json()).toMatchObject({ wechatBound: true });
    cleanup();
    await open(`/auth/wechat-mp-bind?code=wx.bob-wechat&state=${state}`);
    expect(await screen.findByText("Binding failed. Please tap the bind link in the official account again.")).toBeTruthy();
  });
});
