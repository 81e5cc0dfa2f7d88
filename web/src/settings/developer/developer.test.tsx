// @vitest-environment jsdom
// The developer section signed in to the service double over loopback.
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { alice, renderSetting, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
let clipboard: string[];
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  await signInAlice(service);
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
  clipboard = [];
  Object.defineProperty(navigator, "clipboard", {
    configurable: true,
    value: { writeText: async (text: string) => void clipboard.push(text) },
  });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

async function openSection() {
  await renderSetting("developer");
}

describe("API keys", () => {
  it("the new key is shown once, copied at once, and the list then shows Never after the middle dot", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Create API Key" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByRole("textbox"), { target: { value: "cli" } });
    fireEvent.click(within(dialog).getByRole("radio", { name: "Never" }));
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Create" })));
    const field = (await within(dialog).findByRole("textbox", { name: "API Key" })) as HTMLInputElement;
    expect(field.value).toMatch(/^pat_/);
    await waitFor(() => expect(clipboard).toEqual([field.value]));
    expect(within(dialog).getByRole("button", { name: "Copied" })).toBeTruthy();
    expect((within(dialog).getAllByRole("textbox")[0] as HTMLInputElement).disabled).toBe(true);
    const token = field.value;
    fireEvent.click(within(dialog).getAllByRole("button", { name: "Close" }).at(-1)!);
    expect(await screen.findByText("cli")).toBeTruthy();
    expect(screen.getByText(/ · Expires At Never$/)).toBeTruthy();
    expect(document.body.textContent).not.toContain(token);
    const { userServiceClient } = await import("../../frame/service/session/clients");
    const listed = await userServiceClient.listPersonalAccessTokens({ parent: alice.name });
    expect(JSON.stringify(listed, (_k, v: unknown) => (typeof v === "bigint" ? String(v) : v))).not.toContain(token);
  });

  it("a key without a description is refused before any request", async () => {
    await openSection();
    const { userServiceClient } = await import("../../frame/service/session/clients");
    const create = vi.spyOn(userServiceClient, "createPersonalAccessToken");
    fireEvent.click(await screen.findByRole("button", { name: "Create API Key" }));
    fireEvent.click(within(screen.getByRole("dialog")).getByRole("button", { name: "Create" }));
    expect(await screen.findByText("Description is required")).toBeTruthy();
    expect(create).not.toHaveBeenCalled();
  });
});

describe("webhooks", () => {
  it("creates one and deletes it only after the confirmation", async () => {
    await openSection();
    fireEvent.click(await screen.findByRole("button", { name: "Create webhook" }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByRole("textbox", { name: "Title" }), { target: { value: "Sink" } });
    fireEvent.change(within(dialog).getByRole("textbox", { name: "Payload URL" }), { target: { value: "https://example.test/hook" } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Create" })));
    expect(await screen.findByText("https://example.test/hook")).toBeTruthy();
    fireEvent.click(screen.getAllByRole("button", { name: "Delete" }).at(-1)!);
    const confirm = screen.getByRole("dialog", { name: "Are you sure you want to delete webhook `Sink`?" });
    await act(async () => void fireEvent.click(within(confirm).getAllByRole("button").at(-1)!));
    await waitFor(() => expect(screen.queryByText("https://example.test/hook")).toBeNull());
  });
});
