// @vitest-environment jsdom
// The font chooser and the typography hook in a signed-in page: packs come from the update server
// of the service double over loopback, the font database is an in-memory IndexedDB.
import "fake-indexeddb/auto";
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { installFontParts } from "../testing/font-face";
import { renderSignedIn, signInAlice, storedGeneral } from "../testing/signed-in";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  indexedDB.deleteDatabase("quilvane-fonts");
  await signInAlice(service);
  installFontParts();
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockReturnValue(null);
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
  document.documentElement.removeAttribute("style");
});

async function openChooser() {
  const { Setting, useTypography } = await import("..");
  const Typography = () => {
    useTypography();
    return null;
  };
  const page = await renderSignedIn(
    <MemoryRouter initialEntries={["/setting?section=preference"]}>
      <Typography />
      <Setting />
    </MemoryRouter>,
  );
  fireEvent.click(await screen.findByRole("button", { name: /^Font(System|\S*)$/ }));
  return { page, dialog: screen.getByRole("dialog") };
}
const rootProperty = (name: string) => document.documentElement.style.getPropertyValue(name);

describe("font chooser", () => {
  it("choosing a pack downloads it, selects it and sets the memo font", async () => {
    const { dialog } = await openChooser();
    const pack = within(dialog).getByRole("button", { name: "清黑，not downloaded" });
    await act(async () => void fireEvent.click(pack));
    await waitFor(async () => expect((await storedGeneral())?.fontFamily).toBe("hei"));
    await waitFor(() => expect(rootProperty("--memo-font-family")).toBe('"Quilvane Hei","PingFang SC",sans-serif'));
    expect(rootProperty("--font-sans")).toBe('"Quilvane Hei","PingFang SC",sans-serif');
    expect(within(dialog).getByRole("button", { name: "清黑" }).getAttribute("aria-pressed")).toBe("true");
  });

  it("a broken font file shows the import error and stores nothing", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const { dialog } = await openChooser();
    const input = within(dialog).getByTestId("font-import-input") as HTMLInputElement;
    await act(async () => void fireEvent.change(input, { target: { files: [new File(["not a font at all"], "Broken.ttf")] } }));
    expect(await screen.findByText("That font file could not be installed. Try a .ttf, .otf or .woff2 file.")).toBeTruthy();
    const { storedFontKeys } = await import("./font-db");
    expect(await storedFontKeys()).toEqual([]);
    expect((await storedGeneral())?.fontFamily).toBe("");
  });

  it("a failed download shows its error and leaves the font as it was", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.stubGlobal("__UPDATE_BASE_URL__", "http://127.0.0.1:9");
    const { dialog } = await openChooser();
    await act(async () => void fireEvent.click(within(dialog).getByRole("button", { name: "书宋，not downloaded" })));
    expect(await screen.findByText("Font download failed. Try again.")).toBeTruthy();
    expect(within(dialog).getByRole("button", { name: "System" }).getAttribute("aria-pressed")).toBe("true");
  });
});

it("a pack chosen on another device is downloaded in the background; until then its fallback or the system stack serves", async () => {
  const { userServiceClient } = await import("../../frame/service/session/clients");
  const { create } = await import("@bufbuild/protobuf");
  const api = await import("../../frame/service/api");
  await userServiceClient.updateUserSetting({
    setting: create(api.UserSettingSchema, {
      name: "users/1/settings/GENERAL",
      value: { case: "generalSetting", value: create(api.UserSetting_GeneralSettingSchema, { fontFamily: "kai", fontSize: "15" }) },
    }),
    updateMask: { paths: ["font_family", "font_size"] },
  });
  await openChooser();
  expect(rootProperty("--memo-font-size")).toBe("16px");
  await waitFor(() => expect(rootProperty("--memo-font-family")).toBe('"Quilvane Kai","Kaiti SC",serif'));
  const { storedFontKeys } = await import("./font-db");
  expect(await storedFontKeys()).toEqual(["kai"]);
});
