// @vitest-environment jsdom
// The sso section against the service double over loopback: a provider's secret is only ever
// sent, never kept in the query cache, shown again or logged.
import { act, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { IdentityProvider_Type as Type } from "../../../frame/service/api";
import { adminService, renderSetting, root, signInAlice } from "../../testing/signed-in";
import { providerOf, providerValid, TEMPLATES } from "./provider-form";

const SECRET = "gh-client-secret-4711";
const service = adminService();

async function openSso() {
  await signInAlice(service, root);
  return renderSetting("sso");
}

const github = TEMPLATES[0].form;
const wechat = TEMPLATES.find((x) => x.form.type === Type.WECHAT)!.form;

describe("provider form", () => {
  it.each([
    ["GitHub without a client id", { ...github, clientSecret: "s" }, true, false],
    ["GitHub with id and secret", { ...github, clientId: "id", clientSecret: "s" }, true, true],
    ["GitHub without the secret on create", { ...github, clientId: "id" }, true, false],
    ["GitHub without the secret on edit", { ...github, clientId: "id" }, false, true],
    ["GitHub without scopes", { ...github, clientId: "id", clientSecret: "s", scopes: "" }, true, false],
    ["GitHub without a title", { ...github, clientId: "id", clientSecret: "s", title: "" }, true, false],
    ["WeChat with the web app id and secret", { ...wechat, webAppId: "wx", webAppSecret: "s" }, true, true],
    ["WeChat without its secret on edit", { ...wechat, webAppId: "wx" }, false, true],
    ["WeChat without the web app id", { ...wechat, webAppSecret: "s" }, true, false],
  ])("%s", (_name, form, creating, valid) => expect(providerValid(form, creating)).toBe(valid));

  it("splits the scopes at single blanks", () => {
    const config = providerOf({ ...TEMPLATES[2].form, clientId: "id" }).config?.config;
    expect(config?.case === "oauth2Config" && config.value.scopes).toEqual([
      "https://www.googleapis.com/auth/userinfo.email",
      "https://www.googleapis.com/auth/userinfo.profile",
    ]);
  });
});

describe("sso section", () => {
  it("creates a provider from a template; its secret stays out of the cache, the page and the log", async () => {
    const logged: unknown[] = [];
    for (const level of ["error", "warn", "log", "info", "debug"] as const)
      vi.spyOn(console, level).mockImplementation((...a: unknown[]) => void logged.push(a));
    const page = await openSso();
    fireEvent.click(await screen.findByRole("button", { name: "Create Identity Provider" }));
    const dialog = screen.getByRole("dialog");
    const save = within(dialog).getByRole("button", { name: "Save" });
    fireEvent.change(within(dialog).getByLabelText("Client ID"), { target: { value: "gh-id" } });
    expect(save.hasAttribute("disabled")).toBe(true);
    const secret = within(dialog).getByLabelText("Client secret") as HTMLInputElement;
    expect(secret.type).toBe("password");
    fireEvent.change(secret, { target: { value: SECRET } });
    await act(async () => void fireEvent.click(save));
    // The template picker in the dialog names "GitHub" too: the row counts only once the dialog is gone.
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByRole("cell", { name: "GitHub" })).toBeTruthy();

    const { identityProviderServiceClient } = await import("../../../frame/service/session/clients");
    const [stored] = (await identityProviderServiceClient.listIdentityProviders({})).identityProviders;
    expect(stored.config?.config).toMatchObject({
      case: "oauth2Config",
      value: { clientId: "gh-id", clientSecret: "", scopes: ["read:user"] },
    });

    fireEvent.click(screen.getByRole("button", { name: "Edit GitHub" }));
    const edit = screen.getByRole("dialog");
    expect((within(edit).getByLabelText("Client secret") as HTMLInputElement).value).toBe("");
    fireEvent.change(within(edit).getByLabelText("Name"), { target: { value: "GitHub Enterprise" } });
    await act(async () => void fireEvent.click(within(edit).getByRole("button", { name: "Save" })));
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    expect(await screen.findByRole("cell", { name: "GitHub Enterprise" })).toBeTruthy();

    const text = (v: unknown) => JSON.stringify(v, (_k, x) => (typeof x === "bigint" ? String(x) : x));
    const everything = [
      document.body.innerHTML,
      text(
        page.client
          .getQueryCache()
          .getAll()
          .map((q) => q.state.data),
      ),
      text({ ...localStorage }),
      text(logged),
    ];
    for (const text of everything) expect(text).not.toContain(SECRET);
  });

  it("a failed save still closes the dialog and re-reads the list; a delete asks first", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await openSso();
    fireEvent.click(await screen.findByRole("button", { name: "Create Identity Provider" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Type"), { target: { value: String(Type.WECHAT) } });
    fireEvent.change(within(dialog).getByLabelText("Web app ID"), { target: { value: "wx1" } });
    fireEvent.change(within(dialog).getByLabelText("Web app secret"), { target: { value: "wx-secret" } });
    await service.fail({ path: "/lumbrel.api.v1.IdentityProviderService/CreateIdentityProvider", code: "unavailable", message: "down" });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Save" })));
    expect(await screen.findByRole("alert")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());

    fireEvent.click(screen.getByRole("button", { name: "Create Identity Provider" }));
    const again = screen.getByRole("dialog");
    fireEvent.change(within(again).getByLabelText("Type"), { target: { value: String(Type.WECHAT) } });
    fireEvent.change(within(again).getByLabelText("Web app ID"), { target: { value: "wx1" } });
    fireEvent.change(within(again).getByLabelText("Web app secret"), { target: { value: "wx-secret" } });
    await act(async () => void fireEvent.click(within(again).getByRole("button", { name: "Save" })));
    fireEvent.click(await screen.findByRole("button", { name: "Delete 微信" }));
    expect(screen.getByText("Are you sure you want to delete 微信?")).toBeTruthy();
    await act(async () => void fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Delete" })));
    const { identityProviderServiceClient } = await import("../../../frame/service/session/clients");
    expect((await identityProviderServiceClient.listIdentityProviders({})).identityProviders).toEqual([]);
  });

  it("the double refuses provider changes from a non-administrator", async () => {
    await signInAlice(service);
    const { identityProviderServiceClient } = await import("../../../frame/service/session/clients");
    await expect(
      identityProviderServiceClient.createIdentityProvider({
        identityProvider: providerOf({ ...github, clientId: "x", clientSecret: "y" }),
      }),
    ).rejects.toThrow(/permission denied/);
  });
});
