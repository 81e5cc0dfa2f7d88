// @vitest-environment jsdom
// The account section signed in to the service double over loopback. The double has no phone
// binding and no account deletion: binding shows the section's own failure text, and the deletion
// request is answered in the test.
import { create } from "@bufbuild/protobuf";
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { renderSetting, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
const mobileUser = { username: "13912345678", password: "mobile-test-password" };
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function openAccount(user?: { username: string; password: string }) {
  await signInAlice(service, user);
  return renderSetting("my-account");
}
const stored = async () => {
  const { userServiceClient } = await import("../../frame/service/session/clients");
  return userServiceClient.getUser({ name: "users/1" });
};

describe("nickname", () => {
  it("is stored normalised: one blank between words, no invisible characters", async () => {
    const page = await openAccount();
    fireEvent.click(await screen.findByRole("button", { name: /Nickname/ }));
    const field = screen.getByRole("textbox");
    fireEvent.change(field, { target: { value: "  Ada\u200B  Lovelace " } });
    await act(async () => void fireEvent.keyDown(field, { key: "Enter" }));
    await waitFor(async () => expect((await stored()).displayName).toBe("Ada Lovelace"));
    expect(await screen.findByText("Saved")).toBeTruthy();
    await waitFor(() => expect(page.auth().currentUser?.displayName).toBe("Ada Lovelace"));
  });

  it.each(["A", "😀😀😀"])("%j is refused with the rule", async (name) => {
    await openAccount();
    fireEvent.click(await screen.findByRole("button", { name: /Nickname/ }));
    fireEvent.change(screen.getByRole("textbox"), { target: { value: name } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(await screen.findAllByText("2–16 characters, with at least one Chinese character, letter, or number")).toHaveLength(2);
    expect(screen.getByRole("textbox").getAttribute("aria-invalid")).toBe("true");
    expect((await stored()).displayName).not.toBe(name);
  });
});

describe("bindings", () => {
  it("a user name that is a mobile number shows masked while no phone is bound", async () => {
    await service.seed({ users: [mobileUser] });
    await openAccount(mobileUser);
    const row = await screen.findByRole("button", { name: /Phone/ });
    await waitFor(() => expect(row.textContent).toContain("139****5678"));
  });

  it("the phone dialog sends a code, counts down, and shows the failure text when binding fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await openAccount();
    fireEvent.click(await screen.findByRole("button", { name: /Phone/ }));
    const number = screen.getByLabelText("New phone number");
    fireEvent.change(number, { target: { value: "139-1234-5678-99" } });
    expect((number as HTMLInputElement).value).toBe("13912345678");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Get code" })));
    expect(await screen.findByRole("button", { name: /^\d+s$/ })).toBeTruthy();
    fireEvent.change(screen.getByLabelText("Verification code"), { target: { value: "12a3456" } });
    expect((screen.getByLabelText("Verification code") as HTMLInputElement).value).toBe("123456");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Confirm" })));
    expect(await screen.findByText("Failed to bind phone number, please retry")).toBeTruthy();
  });

  it("the e-mail dialog saves the new address", async () => {
    await openAccount();
    fireEvent.click(await screen.findByRole("button", { name: /Email/ }));
    fireEvent.change(screen.getByLabelText("Email", { selector: "input" }), { target: { value: "ada@example.org" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(await screen.findByText("Email updated successfully")).toBeTruthy();
    expect((await stored()).email).toBe("ada@example.org");
  });
});

describe("account deletion", () => {
  it("without a phone accepts 注销 with blanks, shows the purge date and signs out", async () => {
    window.location.hash = "#/setting";
    const page = await openAccount();
    const { userServiceClient } = await import("../../frame/service/session/clients");
    const api = await import("../../frame/service/api");
    const request = vi
      .spyOn(userServiceClient, "requestAccountDeletion")
      .mockResolvedValue(
        create(api.AccountDeletionInfoSchema, { pending: true, purgeAt: { seconds: BigInt(Date.UTC(2030, 0, 8) / 1000) } }),
      );
    fireEvent.click(await screen.findByRole("button", { name: /Delete account/ }));
    const next = screen.getByRole("button", { name: "Continue deletion" }) as HTMLButtonElement;
    expect(next.disabled).toBe(true);
    fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(next);
    const word = screen.getByLabelText("Type 注销 to confirm");
    const confirm = screen.getByRole("button", { name: "Confirm deletion" }) as HTMLButtonElement;
    fireEvent.change(word, { target: { value: "删除" } });
    expect(confirm.disabled).toBe(true);
    fireEvent.change(word, { target: { value: "  注销 " } });
    await act(async () => void fireEvent.click(confirm));
    expect(request).toHaveBeenCalledWith({ smsCode: "" });
    expect(await screen.findByText(/Your account will be deleted on .*2030/)).toBeTruthy();
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Got it" })));
    await waitFor(() => expect(page.auth().currentUser).toBeUndefined());
    expect(window.location.hash).toBe("#/auth");
  });
});

describe("app lock card", () => {
  const pinField = (label: string) => screen.getByLabelText(label);
  const type = (label: string, value: string) => fireEvent.change(pinField(label), { target: { value } });
  const metadata = async () => {
    const { userServiceClient } = await import("../../frame/service/session/clients");
    return userServiceClient.getAppLockCredentialMetadata({}).then(
      (m) => Number(m.generation),
      () => undefined,
    );
  };

  it("sets, changes and removes this device's PIN, checking the current one", async () => {
    await openAccount();
    fireEvent.click(await screen.findByRole("button", { name: /PIN lock.*No PIN configured/ }));
    type("New PIN", "12a3456789");
    expect((pinField("New PIN") as HTMLInputElement).value).toBe("123456");
    const save = screen.getByRole("button", { name: "Save" }) as HTMLButtonElement;
    expect(save.disabled).toBe(true);
    type("Confirm new PIN", "123456");
    await act(async () => void fireEvent.click(save));
    expect(await screen.findByText("App lock PIN saved.", {}, { timeout: 10_000 })).toBeTruthy();
    expect(await metadata()).toBe(1);

    fireEvent.click(screen.getByRole("button", { name: /PIN lock.*PIN is set on this device/ }));
    type("Current PIN", "654321");
    type("New PIN", "111111");
    type("Confirm new PIN", "222222");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(await screen.findByText("Incorrect PIN.", {}, { timeout: 10_000 })).toBeTruthy();
    type("Current PIN", "123456");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(await screen.findByText("PINs do not match.", {}, { timeout: 10_000 })).toBeTruthy();
    type("Confirm new PIN", "111111");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    expect(await screen.findByText("App lock PIN updated.", {}, { timeout: 10_000 })).toBeTruthy();

    fireEvent.click(screen.getByRole("button", { name: /Remove PIN lock/ }));
    type("Current PIN", "111111");
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(false);
    act(() => void window.dispatchEvent(new Event("offline")));
    const remove = screen.getAllByRole("button", { name: "Remove PIN lock" }).at(-1) as HTMLButtonElement;
    expect(remove.disabled).toBe(true);
    expect(screen.getByText("Online required to disable app lock")).toBeTruthy();
    vi.spyOn(navigator, "onLine", "get").mockReturnValue(true);
    act(() => void window.dispatchEvent(new Event("online")));
    await act(async () => void fireEvent.click(remove));
    expect(await screen.findByText("App lock removed.", {}, { timeout: 10_000 })).toBeTruthy();
    expect(await screen.findByRole("button", { name: /PIN lock.*No PIN configured/ })).toBeTruthy();
    expect(await metadata()).toBeUndefined();
  });
});
