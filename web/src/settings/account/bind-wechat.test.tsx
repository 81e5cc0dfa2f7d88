// @vitest-environment jsdom
// Binding WeChat from the account card inside the shell: the QR view's commands answered by the
// test, the binding itself against the service double over loopback.
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { installShellDouble, type ShellDouble } from "../../frame/service/session/shell-double.test-support";
import { renderSetting, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
let double: ShellDouble | undefined;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(() => service.reset({ fixture: "wechat" }));
afterEach(() => {
  cleanup();
  double?.shell.remove();
  double = undefined;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Bob's account section in the shell; `scanned` answers the QR view's pending call. */
async function openAsBob() {
  const bob = { username: "bob", password: "bob-test-password" };
  await signInAlice(service, bob);
  let answer: (value: unknown) => void = () => {};
  const opened: { authUrl: string }[] = [];
  double = installShellDouble({
    wechat_login_desktop_embed: (args: Record<string, unknown>) => {
      opened.push(args as { authUrl: string });
      return new Promise((resolve) => (answer = resolve));
    },
    move_wechat_login_embed: null,
    close_wechat_login_embed: null,
  });
  double.store.token = localStorage.getItem("lumbrel_access_token");
  double.store.expires = localStorage.getItem("lumbrel_token_expires_at");
  vi.spyOn(Element.prototype, "getBoundingClientRect").mockImplementation(function (this: Element) {
    const size = this.classList.contains("wechat-qr-box") ? 236 : 0;
    return { left: 10, top: 10, width: size, height: size, right: 0, bottom: 0, x: 10, y: 10, toJSON() {} } as DOMRect;
  });
  await renderSetting("my-account");
  const scan = async (code: string) => {
    fireEvent.click(await screen.findByRole("button", { name: /WeChat/ }));
    await waitFor(() => expect(opened.length).toBeGreaterThan(0));
    const state = new URL(opened.at(-1)!.authUrl).searchParams.get("state")!;
    await act(async () => answer({ code, state }));
  };
  return { scan };
}

it("binds from the card through the QR view, then unbinds after the question", async () => {
  const { scan } = await openAsBob();
  await scan("wx.bob-wechat");
  expect(await screen.findByText("WeChat bound successfully")).toBeTruthy();
  const row = screen.getByRole("button", { name: /WeChat/ });
  await waitFor(() => expect(row.textContent).toContain("WeChat bob-wechat"));
  fireEvent.click(row);
  const dialog = await screen.findByRole("dialog");
  expect(within(dialog).getByText("Are you sure you want to unbind WeChat?")).toBeTruthy();
  fireEvent.click(within(dialog).getByRole("button", { name: "Unbind" }));
  expect(await screen.findByText("WeChat unbound successfully")).toBeTruthy();
  await waitFor(() => expect(screen.getByRole("button", { name: /WeChat/ }).textContent).toContain("Not bound"));
});

it("a WeChat account bound to another user is refused with its text; the dialog stays", async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  const { scan } = await openAsBob();
  await scan("wx.alice-wechat");
  expect(
    await screen.findByText("This WeChat account is already bound to another user. Sign in with that account, or unbind it first."),
  ).toBeTruthy();
  expect(screen.getByRole("dialog")).toBeTruthy();
});
