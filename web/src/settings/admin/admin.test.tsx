// @vitest-environment jsdom
// The instance-setting administration sections, signed in as an administrator of the service
// double over loopback.
import { act, fireEvent, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { adminService, renderSetting, root, signInAlice } from "../testing/signed-in";
import { parseContentLengthLimit } from "./instance-values";
import { flagDisabled } from "./SystemSection";

const service = adminService();

async function openSection(section: string) {
  await signInAlice(service, root);
  await renderSetting(section);
}

describe("content length limit", () => {
  it.each([
    ["16001", undefined],
    ["-1", undefined],
    ["1.5", undefined],
    ["12a", undefined],
    ["", undefined],
    ["99999999999999999999", undefined],
    ["0", 0],
    ["16000", 16000],
  ])("%j reads %s", (text, value) => expect(parseContentLengthLimit(text)).toBe(value));

  it("a refused value puts the stored one back with the toast", async () => {
    await openSection("memo-related");
    const field = (await screen.findByDisplayValue("65536")) as HTMLInputElement;
    fireEvent.change(field, { target: { value: "12a" } });
    fireEvent.blur(field);
    expect(await screen.findByText("Enter a whole number from 0 to 16,000")).toBeTruthy();
    expect(field.value).toBe("65536");
  });
});

describe("memo-related", () => {
  it("saves the whole copy and re-reads it", async () => {
    await openSection("memo-related");
    const field = await screen.findByDisplayValue("65536");
    fireEvent.change(field, { target: { value: "500" } });
    fireEvent.blur(field);
    fireEvent.change(screen.getByRole("textbox", { name: "Add reaction" }), { target: { value: " 🚀 " } });
    fireEvent.keyDown(screen.getByRole("textbox", { name: "Add reaction" }), { key: "Enter" });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    const { instanceServiceClient } = await import("../../frame/service/session/clients");
    await waitFor(async () => {
      const stored = await instanceServiceClient.getInstanceSetting({ name: "instance/settings/MEMO_RELATED" });
      expect(stored.value.value).toMatchObject({ contentLengthLimit: 500, reactions: ["👍", "❤️", "🎉", "🚀"] });
    });
    await waitFor(() => expect(screen.getByRole("button", { name: "Save" }).hasAttribute("disabled")).toBe(true));
  });

  it("an empty reaction list sends nothing", async () => {
    await openSection("memo-related");
    const { instanceServiceClient } = await import("../../frame/service/session/clients");
    const update = vi.spyOn(instanceServiceClient, "updateInstanceSetting");
    for (const r of ["👍", "❤️", "🎉"]) fireEvent.click(await screen.findByRole("button", { name: `Delete ${r}` }));
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    expect(await screen.findByText("Reactions must not be empty.")).toBeTruthy();
    expect(update).not.toHaveBeenCalled();
  });
});

describe("storage", () => {
  async function chooseS3() {
    await openSection("storage");
    await screen.findByDisplayValue("32");
    fireEvent.click(screen.getByRole("radio", { name: "S3" }));
    const fill = (label: string, value: string) => fireEvent.change(screen.getByLabelText(label), { target: { value } });
    fill("Filepath template", "assets/{filename}");
    fill("Access key ID", "AKID");
    fill("Access key secret", "s3cr3t-value");
    fill("Endpoint", "https://s3.example.test");
    fill("Region", "eu-1");
  }

  it("S3 with an empty bucket keeps Save disabled; the secret field is masked", async () => {
    await chooseS3();
    expect(screen.getByRole("button", { name: "Save" }).hasAttribute("disabled")).toBe(true);
    expect((screen.getByLabelText("Access key secret") as HTMLInputElement).type).toBe("password");
    fireEvent.change(screen.getByLabelText("Bucket"), { target: { value: "notes" } });
    expect(screen.getByRole("button", { name: "Save" }).hasAttribute("disabled")).toBe(false);
  });

  it("a failed save keeps what was typed, and the secret is not logged", async () => {
    await chooseS3();
    fireEvent.change(screen.getByLabelText("Bucket"), { target: { value: "notes" } });
    const logged: unknown[][] = [];
    vi.spyOn(console, "error").mockImplementation((...args: unknown[]) => void logged.push(args));
    await service.fail({ path: "/lumbrel.api.v1.InstanceService/UpdateInstanceSetting", code: "unavailable", message: "down" });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    await waitFor(() => expect(logged.length).toBeGreaterThan(0));
    expect((screen.getByLabelText("Bucket") as HTMLInputElement).value).toBe("notes");
    expect((screen.getByLabelText("Access key secret") as HTMLInputElement).value).toBe("s3cr3t-value");
    expect((screen.getByRole("radio", { name: "S3" }) as HTMLInputElement).checked).toBe(true);
    expect(JSON.stringify(logged.map((a) => a.map(String)))).not.toContain("s3cr3t-value");
  });
});

describe("system notification", () => {
  it("sends the trimmed texts and link, shows the count and clears the form; a failure keeps the form", async () => {
    await openSection("notification");
    const title = (await screen.findByRole("textbox", { name: "Title" })) as HTMLInputElement;
    const content = screen.getByRole("textbox", { name: "Content" }) as HTMLTextAreaElement;
    fireEvent.change(title, { target: { value: "  Maintenance " } });
    fireEvent.change(content, { target: { value: " Tonight " } });
    fireEvent.change(screen.getByPlaceholderText("https://"), { target: { value: " /random-review " } });
    vi.spyOn(console, "error").mockImplementation(() => {});
    await service.fail({ path: "/lumbrel.api.v1.UserService/CreateSystemNotification", code: "unavailable", message: "down" });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Send to all users" })));
    await waitFor(() => expect(screen.getByRole("button", { name: "Send to all users" }).hasAttribute("disabled")).toBe(false));
    expect(title.value).toBe("  Maintenance ");
    const { userServiceClient } = await import("../../frame/service/session/clients");
    const send = vi.spyOn(userServiceClient, "createSystemNotification");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Send to all users" })));
    expect(await screen.findByText(/^Sent to \d+ users$/)).toBeTruthy();
    expect(send).toHaveBeenCalledWith({ title: "Maintenance", content: "Tonight", link: "/random-review" });
    expect(title.value).toBe("");
    expect((screen.getByRole("textbox", { name: "Link" }) as HTMLInputElement).value).toBe("");
    const { notifications } = await userServiceClient.listUserNotifications({});
    expect(notifications.map((n) => n.link)).toContain("/random-review");
  });
});

describe("system", () => {
  it.each([
    ["disallowPasswordAuth", false, false, 0, true],
    ["disallowPasswordAuth", true, false, 0, false],
    ["disallowPasswordAuth", false, false, 1, false],
    ["disallowPasswordAuth", true, true, 1, true],
    ["disallowUserRegistration", false, true, 1, true],
    ["disallowChangeNickname", false, true, 0, false],
  ] as const)("%s on=%s demo=%s providers=%d: disabled %s", (flag, on, demo, providers, disabled) => {
    expect(flagDisabled(flag, on, demo, providers)).toBe(disabled);
  });

  it("without an identity provider password sign-in cannot be switched off; the script is kept as typed", async () => {
    await openSection("system");
    await screen.findByText("Monday");
    expect((await screen.findByRole("switch", { name: "Disallow password auth" })).hasAttribute("disabled")).toBe(true);
    fireEvent.change(screen.getByLabelText("Additional script"), { target: { value: "console.log(1)" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    const { instanceServiceClient } = await import("../../frame/service/session/clients");
    await waitFor(async () => {
      const stored = await instanceServiceClient.getInstanceSetting({ name: "instance/settings/GENERAL" });
      expect(stored.value.value).toMatchObject({ additionalScript: "console.log(1)", weekStartDayOffset: 1 });
    });
  });
});

describe("ai-tags", () => {
  it.each([
    ["http://localhost:11434/v1", true],
    ["http://box.local:8080", true],
    ["http://0.0.0.0", true],
    ["https://api.example.test/v1", false],
    ["not a url", false],
  ])("%s is local: %s", async (url, local) => {
    const { isLocalService } = await import("./ai-settings");
    expect(isLocalService(url)).toBe(local);
  });

  it("a .local base URL disables the API key; the test shows the result; a failed save keeps the form and logs no key", async () => {
    await openSection("ai-tags");
    fireEvent.change(await screen.findByLabelText("Base URL"), { target: { value: "http://box.local:1234/v1" } });
    expect((screen.getByLabelText("API key") as HTMLInputElement).disabled).toBe(true);
    fireEvent.change(screen.getByLabelText("Base URL"), { target: { value: "https://api.example.test/v1" } });
    fireEvent.change(screen.getByLabelText("API key"), { target: { value: "sk-very-secret" } });
    fireEvent.change(screen.getByLabelText("Model"), { target: { value: "m1" } });
    expect((screen.getByLabelText("API key") as HTMLInputElement).type).toBe("password");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Test connection" })));
    expect(await screen.findByText("Response time: 12 ms")).toBeTruthy();
    const logged: unknown[][] = [];
    for (const level of ["error", "warn", "log", "info"] as const)
      vi.spyOn(console, level).mockImplementation((...a: unknown[]) => void logged.push(a));
    await service.fail({ path: "/api/v1/ai/settings", status: 500 });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save settings" })));
    expect(await screen.findByText("HTTP 500")).toBeTruthy();
    expect((screen.getByLabelText("API key") as HTMLInputElement).value).toBe("sk-very-secret");
    expect((screen.getByLabelText("Model") as HTMLInputElement).value).toBe("m1");
    expect(JSON.stringify(logged.map((a) => a.map(String)))).not.toContain("sk-very-secret");
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save settings" })));
    expect(await screen.findByText("Settings saved")).toBeTruthy();
    const { readAiSettings } = await import("./ai-settings");
    expect(await readAiSettings()).toMatchObject({ model: "m1", apiKey: "" });
  });
});
