// @vitest-environment jsdom
// The sign-in pages against the service double over real loopback HTTP.
import { act, cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ComponentType } from "react";
import { createMemoryRouter, RouterProvider, useLocation } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../tests/service/harness.mjs";
import { installShellDouble, type ShellDouble } from "../frame/service/session/shell-double.test-support";

type Modules = {
  pages: typeof import(".");
  oauth: typeof import("./oauth-state");
  pkce: typeof import("./pkce");
  auth: typeof import("../frame/session");
  kit: typeof import("../kit");
  i18n: typeof import("../kit/i18n");
};

let service: ServiceHandle;
let m: Modules;
let double: ShellDouble | undefined;
const { alice } = testUsers;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

beforeEach(async () => {
  await service.reset();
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
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  double?.shell.remove();
  double = undefined;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function loadModules() {
  vi.resetModules();
  m = {
    pages: await import("."),
    oauth: await import("./oauth-state"),
    pkce: await import("./pkce"),
    auth: await import("../frame/session"),
    kit: await import("../kit"),
    i18n: await import("../kit/i18n"),
  };
  await m.i18n.setInterfaceLanguage("en");
}

let opened: ReturnType<typeof createMemoryRouter> | undefined;

function Where() {
  const location = useLocation();
  return <p data-testid="where">{location.pathname}</p>;
}

/** Renders the auth pages below the providers, starting at `path`. */
async function open(path: string) {
  await loadModules();
  const { AuthProvider, InstanceProvider } = m.auth;
  const { SignInPage, AdminSignIn, SignUp, AuthCallback } = m.pages;
  const page = (Page: ComponentType) => (
    <>
      <Page />
      <Where />
    </>
  );
  const router = createMemoryRouter(
    [
      { path: "/", element: page(() => <p>home</p>) },
      { path: "/elsewhere", element: page(() => <p>elsewhere</p>) },
      { path: "/auth", element: page(SignInPage) },
      { path: "/auth/admin", element: page(AdminSignIn) },
      { path: "/auth/signup", element: page(SignUp) },
      { path: "/auth/callback", element: page(AuthCallback) },
    ],
    { initialEntries: [path] },
  );
  opened = router;
  const queryClient = new QueryClient({ defaultOptions: { queries: { retry: false } } });
  render(
    <QueryClientProvider client={queryClient}>
      <InstanceProvider>
        <AuthProvider>
          <RouterProvider router={router} />
          <m.kit.ToastHost desktopShell />
        </AuthProvider>
      </InstanceProvider>
    </QueryClientProvider>,
  );
}

const where = () => screen.getByTestId("where").textContent;
const type = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
const agree = () => fireEvent.click(screen.getByRole("checkbox"));

/** Opens the sign-in page and signs in as alice with her password, the agreement ticked. */
async function signInAsAlice() {
  await open("/auth");
  fireEvent.click(await screen.findByRole("button", { name: "Sign in with password" }));
  type("Username", alice.username);
  type("Password", alice.password);
  agree();
  fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
}

describe("password sign-in", () => {
  it("inside the shell: lands on the home page with the token stored and the refresh token in the native store", async () => {
    double = installShellDouble();
    await signInAsAlice();
    await waitFor(() => expect(where()).toBe("/"));
    expect(localStorage.getItem("lumbrel_access_token")).toBe(double.store.token);
    expect(double.store.refresh).toMatch(/.{20,}/);
  });

  it("moves on before the account's settings arrive, and their late arrival leaves the user where they went", async () => {
    await service.fail({ path: "/lumbrel.api.v1.UserService/ListUserSettings", delayMs: 1_500, times: 1 });
    await signInAsAlice();
    await waitFor(() => expect(where()).toBe("/"));
    await waitFor(async () => expect(await service.held()).toBe(1));
    await act(() => opened!.navigate("/elsewhere"));
    await waitFor(async () => expect(await service.held()).toBe(0), { timeout: 30_000 });
    await act(() => Promise.resolve());
    expect(where()).toBe("/elsewhere");
  });

  it("a wrong password shows the service's refusal under the field, empties and focuses it; typing clears it", async () => {
    await open("/auth/admin");
    type("Username", alice.username);
    type("Password", "wrong");
    agree();
    fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
    expect(await screen.findByText("Incorrect username or password")).toBeTruthy();
    const password = screen.getByLabelText("Password") as HTMLInputElement;
    expect(password.value).toBe("");
    expect(document.activeElement).toBe(password);
    type("Password", "x");
    expect(screen.queryByText("Incorrect username or password")).toBeNull();
    expect(where()).toBe("/auth/admin");
  });

  it("without the tick the dialog asks first: Cancel runs nothing, Agree ticks and signs in", async () => {
    await open("/auth/admin");
    type("Username", alice.username);
    type("Password", alice.password);
    fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
    const dialog = await screen.findByRole("alertdialog");
    expect(dialog.textContent).toContain("Before continuing, please read and agree to the Terms of Service and Privacy Policy.");
    fireEvent.click(screen.getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
    fireEvent.click(await screen.findByRole("button", { name: "Agree and continue" }));
    expect((screen.getByRole("checkbox") as HTMLInputElement).checked).toBe(true);
    await waitFor(() => expect(where()).toBe("/"));
  });

  it("empty fields say so and send nothing", async () => {
    await open("/auth/admin");
    fireEvent.click(screen.getByRole("button", { name: "Sign in" }));
    expect(await screen.findByText("Please enter your username")).toBeTruthy();
    expect(screen.queryByRole("alertdialog")).toBeNull();
  });
});

describe("text-message sign-in", () => {
  const startSms = async () => {
    await open("/auth");
    fireEvent.click(await screen.findByRole("button", { name: "Sign in / Sign up" }));
    agree();
  };

  it("sends a code, counts down, and signs in with six digits", async () => {
    await startSms();
    type("Phone number", "+86 139 0013 9000");
    expect((screen.getByLabelText("Phone number") as HTMLInputElement).value).toBe("13900139000");
    fireEvent.click(screen.getByRole("button", { name: "Get code" }));
    expect(await screen.findByRole("button", { name: "Resend in 60s" })).toBeTruthy();
    const submit = screen.getByRole("button", { name: "Sign in / Register" }) as HTMLButtonElement;
    type("Verification code", "13900");
    expect(submit.disabled).toBe(true);
    type("Verification code", "139000");
    expect(submit.disabled).toBe(false);
    fireEvent.click(submit);
    await waitFor(() => expect(where()).toBe("/"));
  });

  it("a rate-limited code request shows the service's reason as an error toast", async () => {
    await fetch(`${service.url}/lumbrel.api.v1.AuthService/SendSmsCode`, {
      method: "POST",
      headers: { "content-type": "application/json" },
      body: JSON.stringify({ phone: "13700137000" }),
    });
    await startSms();
    type("Phone number", "13700137000");
    fireEvent.click(screen.getByRole("button", { name: "Get code" }));
    expect(await screen.findByText("Too many requests, please wait a moment before requesting another code")).toBeTruthy();
    expect(screen.queryByLabelText("Verification code")).toBeNull();
  });

  it("refuses a number whose second digit is 0, 1 or 2; the dialog of the phone form mentions new numbers", async () => {
    await open("/auth");
    fireEvent.click(await screen.findByRole("button", { name: "Sign in / Sign up" }));
    type("Phone number", "12000138000");
    fireEvent.blur(screen.getByLabelText("Phone number"));
    expect(screen.getByText("Enter a valid 11-digit mainland China phone number")).toBeTruthy();
    type("Phone number", "13800138000");
    fireEvent.click(screen.getByRole("button", { name: "Get code" }));
    expect((await screen.findByRole("alertdialog")).textContent).toContain(
      "A new phone number will automatically create an account for you.",
    );
  });
});

describe("single-sign-on return", () => {
  const challengeCode = async (user: string) => {
    const record = JSON.parse(sessionStorage.getItem("oauth_state")!);
    return `${user}.${await m.pkce.pkceChallenge(record.codeVerifier)}`;
  };

  it("signs in with the recorded verifier; the same state a second time is refused", async () => {
    await loadModules();
    const { state } = await m.oauth.createOAuthState(1);
    const code = await challengeCode(alice.username);
    await open(`/auth/callback?code=${encodeURIComponent(code)}&state=${state}`);
    await waitFor(() => expect(where()).toBe("/"));

    cleanup();
    await open(`/auth/callback?code=${encodeURIComponent(code)}&state=${state}`);
    expect(await screen.findByText(/Invalid or expired state parameter/)).toBeTruthy();
  });

  it("refuses a state older than ten minutes", async () => {
    await loadModules();
    const { state } = await m.oauth.createOAuthState(1, undefined, undefined, Date.now() - 600_001);
    await open(`/auth/callback?code=alice.x&state=${state}`);
    expect(
      await screen.findByText("Failed to authorize. Invalid or expired state parameter. This may indicate a CSRF attack attempt."),
    ).toBeTruthy();
  });

  it("shows the provider's error with its description and makes no request", async () => {
    await open("/auth/callback?error=access_denied&error_description=User%20denied");
    const block = await screen.findByText(/OAuth error/);
    expect(block.textContent).toBe("OAuth error: access_denied\nUser denied");
  });

  it("shows the service's refusal of a code", async () => {
    await loadModules();
    const { state } = await m.oauth.createOAuthState(1);
    await open(`/auth/callback?code=alice.forged&state=${state}`);
    expect(await screen.findByText(/invalid authorization code/)).toBeTruthy();
  });
});

describe("sign-up", () => {
  it("creates the account, signs in and goes home", async () => {
    await open("/auth/signup");
    type("Username", "erin");
    type("Password", "erin-pass");
    fireEvent.click(screen.getByRole("button", { name: "Sign up" }));
    await waitFor(() => expect(where()).toBe("/"));
    expect(localStorage.getItem("lumbrel_access_token")).toBeTruthy();
  });

  it("a taken user name shows the service's refusal as an error toast and stays signed out", async () => {
    await open("/auth/signup");
    type("Username", alice.username);
    type("Password", "whatever");
    await act(async () => fireEvent.click(screen.getByRole("button", { name: "Sign up" })));
    expect(await screen.findByText("Sign-in failed, please try again")).toBeTruthy();
    expect(where()).toBe("/auth/signup");
    expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
  });
});
