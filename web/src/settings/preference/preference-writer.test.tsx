// @vitest-environment jsdom
// The preference writer and controller against the service double over loopback.
import { act, cleanup, screen, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { renderSignedIn, signInAlice, storedGeneral } from "../testing/signed-in";
import type { PreferenceController } from "./usePreferenceController";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  await signInAlice(service);
});
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function mountController() {
  const { usePreferenceController } = await import("./usePreferenceController");
  let controller: PreferenceController | undefined;
  const Probe = () => {
    controller = usePreferenceController();
    return null;
  };
  const page = await renderSignedIn(<Probe />);
  return { ...page, controller: () => controller! };
}

const UPDATE_PATH = "/lumbrel.api.v1.UserService/UpdateUserSetting";

describe("preference controller", () => {
  it("shows a change at once, stores it on the service and marks the field saved", async () => {
    const page = await mountController();
    let written: Promise<boolean> | undefined;
    act(() => {
      written = page.controller().change({ lineHeight: "relaxed" });
    });
    expect(page.controller().setting.lineHeight).toBe("relaxed");
    await act(async () => expect(await written).toBe(true));
    expect((await storedGeneral())?.lineHeight).toBe("relaxed");
    expect(page.auth().userGeneralSetting?.lineHeight).toBe("relaxed");
    expect(page.controller().savedKey).toBe("lineHeight");
  });

  it("restores the previous value and shows the error when the write fails", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const page = await mountController();
    await service.fail({ path: UPDATE_PATH, code: "unavailable", message: "服务暂时不可用" });
    await act(async () => expect(await page.controller().change({ memoFold: "never" })).toBe(false));
    expect(page.controller().setting.memoFold).toBe("auto");
    expect(page.controller().savedKey).toBeUndefined();
    expect(await screen.findByText("服务暂时不可用")).toBeTruthy();
    expect(console.error).toHaveBeenCalledWith(expect.stringMatching(/^Update memoFold: /), expect.anything());
  });

  it("a failed theme write switches the skin back", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    const page = await mountController();
    await service.fail({ path: UPDATE_PATH, code: "internal" });
    await act(async () => void (await page.controller().setTheme("forest")));
    expect(document.documentElement.getAttribute("data-theme")).not.toMatch(/^forest/);
    expect(page.controller().look.theme).not.toBe("forest");
  });

  it("sends nothing when the value is already set", async () => {
    const page = await mountController();
    const { userServiceClient } = await import("../../frame/service/session/clients");
    const update = vi.spyOn(userServiceClient, "updateUserSetting");
    await act(async () => expect(await page.controller().change({ memoFold: "auto", fontSize: "16" })).toBe(true));
    expect(update).not.toHaveBeenCalled();
  });

  it("writes the theme with the current appearance under both mask paths", async () => {
    const page = await mountController();
    await act(async () => void (await page.controller().setAppearance("dark")));
    await act(async () => void (await page.controller().setTheme("forest")));
    expect(await storedGeneral()).toMatchObject({ theme: "forest", appearanceMode: "dark" });
    expect(localStorage.getItem("lumbrel-theme")).toBe("forest");
  });

  it('keeps the device-only switch in local storage only: on unless turned off, which stores "0"', async () => {
    localStorage.removeItem("lumbrel-ask-result-on-complete");
    const page = await mountController();
    expect(page.controller().askResult).toBe(true);
    act(() => page.controller().setAskResult(false));
    expect([localStorage.getItem("lumbrel-ask-result-on-complete"), page.controller().askResult]).toEqual(["0", false]);
    act(() => page.controller().setAskResult(true));
    expect([localStorage.getItem("lumbrel-ask-result-on-complete"), page.controller().askResult]).toEqual([null, true]);
  });
});

describe("preference writer", () => {
  it('without a signed-in user fails with "No current user" and reverts', async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    localStorage.clear();
    const { usePreferenceWriter } = await import("./usePreferenceWriter");
    let writer: ReturnType<typeof usePreferenceWriter> | undefined;
    const Probe = () => {
      writer = usePreferenceWriter();
      return null;
    };
    await renderSignedIn(<Probe />);
    const revert = vi.fn();
    await act(async () =>
      expect(await writer!.write("locale", { locale: "en" }, ["locale"], { revert, context: "Update locale" })).toBe(false),
    );
    expect(revert).toHaveBeenCalledOnce();
    expect(console.error).toHaveBeenCalledWith("Update locale: No current user", expect.anything());
  });

  it("a newer saved mark replaces an older one, whose timer does not clear it", async () => {
    const { usePreferenceWriter, SAVED_MARK_MS } = await import("./usePreferenceWriter");
    let writer: ReturnType<typeof usePreferenceWriter> | undefined;
    const Probe = () => {
      writer = usePreferenceWriter();
      return null;
    };
    await renderSignedIn(<Probe />);
    vi.useFakeTimers();
    act(() => writer!.markSaved("fontSize"));
    act(() => void vi.advanceTimersByTime(1000));
    act(() => writer!.markSaved("lineHeight"));
    act(() => void vi.advanceTimersByTime(SAVED_MARK_MS - 100));
    expect(writer!.savedKey).toBe("lineHeight");
    act(() => void vi.advanceTimersByTime(100));
    expect(writer!.savedKey).toBeUndefined();
  });
});

it("the whole page reads the saved value again after a write", async () => {
  const page = await mountController();
  await act(async () => void (await page.controller().change({ spellCheck: true })));
  await waitFor(() => expect(page.auth().userGeneralSetting?.spellCheck).toBe(true));
});
