// @vitest-environment jsdom
// The templates section outside the shell, straight on the template service of the double over loopback.
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { renderSetting, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  await service.seed({
    templates: ["Weekly", "Meeting prep", "Trip"].map((title, i) => ({
      creator: "alice",
      id: `t${i + 2}`,
      title,
      content: `# ${title}\n`,
      order: i + 2,
    })),
  });
  await signInAlice(service);
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function openTemplates() {
  await renderSetting("templates");
  await screen.findByText("Daily note");
}
const stored = async () => {
  const { templateServiceClient } = await import("../../frame/service/session/clients");
  return templateServiceClient.listTemplates({ parent: "users/1" });
};
const titlesOnScreen = () => screen.getAllByRole("listitem").map((li) => li.querySelector(".template-title")!.textContent);
const storedOrder = async () => [...(await stored()).templates].sort((a, b) => a.order - b.order).map((t) => [t.title, t.order]);

describe("templates section", () => {
  it("a keyboard move writes the new order of the rows that moved", async () => {
    await openTemplates();
    await act(async () => void fireEvent.keyDown(screen.getByRole("button", { name: "Move Daily note" }), { key: "ArrowDown" }));
    await waitFor(async () =>
      expect(await storedOrder()).toEqual([
        ["Weekly", 1],
        ["Daily note", 2],
        ["Meeting prep", 3],
        ["Trip", 4],
      ]),
    );
    expect(titlesOnScreen()).toEqual(["Weekly", "Daily note", "Meeting prep", "Trip"]);
  });

  it("a failed reorder re-reads the list, so the order shown is the stored one", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    await openTemplates();
    await service.fail({ path: "/lumbrel.api.v1.TemplateService/UpsertTemplate", code: "unavailable", message: "服务暂时不可用" });
    await act(async () => void fireEvent.keyDown(screen.getByRole("button", { name: "Move Trip" }), { key: "ArrowUp" }));
    expect(await screen.findByText("服务暂时不可用")).toBeTruthy();
    await waitFor(() => expect(titlesOnScreen()).toEqual(["Daily note", "Weekly", "Meeting prep", "Trip"]));
    expect(console.error).toHaveBeenCalledWith(expect.stringMatching(/^Reorder templates: /), expect.anything());
  });

  it("creates a template, refuses a duplicate name, and undoes the creation from the toast", async () => {
    await openTemplates();
    fireEvent.click(screen.getByRole("button", { name: /New template/ }));
    const dialog = screen.getByRole("dialog");
    fireEvent.change(within(dialog).getByLabelText("Name"), { target: { value: " Daily note " } });
    expect(within(dialog).getByText("A template with this name already exists.")).toBeTruthy();
    expect((within(dialog).getByRole("button", { name: "Save" }) as HTMLButtonElement).disabled).toBe(true);
    fireEvent.change(within(dialog).getByLabelText("Name"), { target: { value: "Retro" } });
    fireEvent.change(within(dialog).getByLabelText("Content"), { target: { value: "## Went well\n" } });
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "Save" })));
    expect(await screen.findByText("Template saved")).toBeTruthy();
    await waitFor(async () => expect((await stored()).templates.map((t) => t.title)).toContain("Retro"));
    expect(await screen.findByText("Retro")).toBeTruthy();
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Undo" })));
    await waitFor(async () => expect((await stored()).templates.map((t) => t.title)).not.toContain("Retro"));
  });

  it("renames a template, keeping its content and place", async () => {
    await openTemplates();
    fireEvent.click(within(screen.getAllByRole("listitem")[1]!).getByRole("button", { name: "Rename" }));
    fireEvent.change(screen.getByLabelText("Name"), { target: { value: "Weekly review" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Save" })));
    await waitFor(async () =>
      expect((await stored()).templates.find((t) => t.title === "Weekly review")).toMatchObject({ content: "# Weekly\n", order: 2 }),
    );
  });

  it("switching a built-in template off hides it; the default template is set", async () => {
    await openTemplates();
    await act(async () => void fireEvent.click(screen.getByRole("switch", { name: "Reading notes" })));
    await act(async () => void fireEvent.click(screen.getByRole("switch", { name: "After-action review" })));
    await waitFor(async () => expect((await stored()).settings?.hiddenBuiltinIds).toEqual(["aar", "reading"]));
    fireEvent.click(screen.getByRole("button", { name: /Default template/ }));
    await act(async () => void fireEvent.click(screen.getByRole("radio", { name: "Trip" })));
    await waitFor(async () =>
      expect((await stored()).settings?.defaultTemplates).toEqual([expect.objectContaining({ scenario: "new", templateId: "t4" })]),
    );
  });
});
