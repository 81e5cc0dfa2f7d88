// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { isWebViewTooOld, needsPrivacyConsent } from "./gates";
import type { BootSession } from "../../frame/session";
import { InitGate } from "./InitGate";
import { SPLASH_FADE_MS } from "./use-splash";

let shell: FakeShell | undefined;
let frames: FrameRequestCallback[] = [];
beforeEach(() => {
  vi.useFakeTimers();
  frames = [];
  vi.stubGlobal("requestAnimationFrame", (cb: FrameRequestCallback) => frames.push(cb));
  localStorage.clear();
});
afterEach(() => {
  cleanup();
  shell?.remove();
  shell = undefined;
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.resetModules();
});
const paintFrame = () => frames.splice(0).forEach((cb) => cb(0));
const settle = () => act(async () => void (await vi.advanceTimersByTimeAsync(0)));

describe("reveal", () => {
  const answers = { reveal_main_window: null, "plugin:window|theme": "dark", "plugin:window|is_maximized": false };

  it("after two animation frames, once, in main", async () => {
    shell = installFakeShell({ label: "main", answers });
    const { arrangeReveal } = await import("./reveal");
    arrangeReveal();
    arrangeReveal();
    paintFrame();
    expect(shell.commands()).toEqual([]);
    paintFrame();
    await settle();
    vi.advanceTimersByTime(300);
    expect(shell.commands().filter((c) => c === "reveal_main_window")).toHaveLength(1);
  });

  it("after 300 ms when no frame comes, then follows the window's theme when the user follows the system", async () => {
    shell = installFakeShell({ label: "main", answers });
    const { arrangeReveal } = await import("./reveal");
    arrangeReveal();
    await act(async () => void (await vi.advanceTimersByTimeAsync(300)));
    expect(shell.commands()).toEqual(["reveal_main_window", "plugin:window|theme"]);
    expect(document.documentElement.getAttribute("data-theme")).toBe("default-dark");
    expect(localStorage.getItem("lumbrel-resolved-dark")).toBe("1");
    act(() => shell!.deliver("window-theme-changed", "light"));
    expect(document.documentElement.getAttribute("data-theme")).toBe("default");
  });

  it("when the first screen is in the document, in a window still hidden that gets no frame", async () => {
    shell = installFakeShell({ label: "main", answers });
    const { arrangeReveal } = await import("./reveal");
    const firstScreenShown = arrangeReveal();
    firstScreenShown();
    await settle();
    expect(shell.commands()[0]).toBe("reveal_main_window");
    paintFrame();
    paintFrame();
    await act(async () => void (await vi.advanceTimersByTimeAsync(300)));
    expect(shell.commands().filter((c) => c === "reveal_main_window")).toHaveLength(1);
  });

  it.each(["quick-memo", "note-window-abc"])("never in the window %s", async (label) => {
    shell = installFakeShell({ label, answers });
    const { arrangeReveal } = await import("./reveal");
    arrangeReveal();
    paintFrame();
    paintFrame();
    await act(async () => void (await vi.advanceTimersByTimeAsync(400)));
    expect(shell.commands()).toEqual([]);
  });
});

describe("app_ready", () => {
  it("is sent once per page, after two frames, and a rejection is ignored", async () => {
    shell = installFakeShell({ answers: { app_ready: () => Promise.reject("no") } });
    const { requestAppReady, sendAppReady } = await import("../../frame/platform/app-ready");
    requestAppReady();
    sendAppReady();
    sendAppReady();
    paintFrame();
    paintFrame();
    await settle();
    vi.advanceTimersByTime(350);
    paintFrame();
    paintFrame();
    expect(shell.commands()).toEqual(["app_ready"]);
  });

  it("a reload (a new page) sends it again", async () => {
    shell = installFakeShell({ answers: { app_ready: null } });
    for (let page = 0; page < 2; page++) {
      vi.resetModules();
      const { sendAppReady } = await import("../../frame/platform/app-ready");
      sendAppReady();
      paintFrame();
      paintFrame();
    }
    expect(shell.commands()).toEqual(["app_ready", "app_ready"]);
  });
});

describe("exit flush", () => {
  it.each([
    [{ inShell: true, desktop: true }, true],
    [{ inShell: true, desktop: false }, false],
    [{ inShell: false, desktop: false }, false],
  ])("%j registers: %s", async (opts, registers) => {
    shell = installFakeShell({ answers: { finish_app_quit: null } });
    const { registerExitFlushListener } = await import("../../frame/platform/exit-flush");
    expect(registerExitFlushListener(opts)).toBe(registers);
  });

  it("flushes the editors (at most 800 ms), then finishes the quit; a failing step does not stop it", async () => {
    shell = installFakeShell({ answers: { finish_app_quit: null } });
    const { registerExitFlushListener, registerFlushHandler } = await import("../../frame/platform/exit-flush");
    registerExitFlushListener({ inShell: true, desktop: true });
    expect(registerExitFlushListener({ inShell: true, desktop: true })).toBe(false);
    registerFlushHandler(() => Promise.reject(new Error("x")));
    registerFlushHandler(() => new Promise(() => {}));
    await settle();
    shell.deliver("app-exit-flush");
    await act(async () => void (await vi.advanceTimersByTimeAsync(799)));
    expect(shell.commands()).toEqual([]);
    await act(async () => void (await vi.advanceTimersByTimeAsync(1)));
    expect(shell.commands()).toEqual(["finish_app_quit"]);
  });
});

describe("gates", () => {
  it.each([
    ["Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 Chrome/98.0.1 Safari/537.36", true],
    ["Mozilla/5.0 (Windows NT 10.0) AppleWebKit/537.36 Chrome/99.0.1 Safari/537.36", false],
    ["Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15", false],
  ])("%s too old: %s", (userAgent, old) => {
    expect(isWebViewTooOld({ userAgent, hasLayerBlockRule: true, hasObjectHasOwn: true })).toBe(old);
  });

  it("a missing feature blocks", () => {
    expect(isWebViewTooOld({ userAgent: "x", hasLayerBlockRule: false, hasObjectHasOwn: true })).toBe(true);
  });

  it.each([
    ["desktop", undefined, false],
    ["android", undefined, true],
    ["harmony", '{"version": 0}', true],
    ["android", '{"version": 1, "ts": 5}', false],
    ["android", "[1]", true],
  ] as const)("%s with consent %s asks: %s", (platform, stored, asks) => {
    if (stored) localStorage.setItem("quilvane_privacy_consent", stored);
    expect(needsPrivacyConsent(platform)).toBe(asks);
  });
});

describe("InitGate", () => {
  const session = (over: Partial<BootSession>): BootSession => ({ initialized: false, hasAccessToken: true, initialize: vi.fn(), ...over });

  it("shows the splash while a stored session starts, then fades it for 240 ms", () => {
    const s = session({});
    const { rerender, container } = render(
      <InitGate session={s} noteWindow={false} hashRouting>
        <p>page</p>
      </InitGate>,
    );
    expect(screen.queryByText("page")).toBeNull();
    expect(container.querySelector(".boot-splash")).not.toBeNull();
    rerender(
      <InitGate session={{ ...s, initialized: true }} noteWindow={false} hashRouting>
        <p>page</p>
      </InitGate>,
    );
    expect(screen.getByText("page")).toBeTruthy();
    expect(container.querySelector(".boot-splash[data-fading]")).not.toBeNull();
    act(() => vi.advanceTimersByTime(SPLASH_FADE_MS));
    expect(container.querySelector(".boot-splash")).toBeNull();
    expect(s.initialize).toHaveBeenCalledTimes(1);
  });

  it.each([
    ["a note window", { noteWindow: true, hash: "#/" }],
    ["an authentication route", { noteWindow: false, hash: "#/auth/sign-in" }],
  ])("no splash in %s", (_, c) => {
    history.replaceState(null, "", `/${c.hash}`);
    const { container } = render(
      <InitGate session={session({})} noteWindow={c.noteWindow} hashRouting>
        <p>page</p>
      </InitGate>,
    );
    expect(container.querySelector(".boot-splash")).toBeNull();
    expect(screen.getByText("page")).toBeTruthy();
    history.replaceState(null, "", "/");
  });

  it.each([
    ["on the sign-in route", { hasAccessToken: true, hash: "#/auth" }],
    ["without a stored token", { hasAccessToken: false, hash: "#/" }],
  ])("the page keeps its state when the session has started %s", (_, c) => {
    history.replaceState(null, "", `/${c.hash}`);
    // A page with state of its own beside another child, as the boot gives the gate.
    const Page = () => {
      const [view, setView] = useState("intro");
      return <button onClick={() => setView("password")}>{view}</button>;
    };
    const gate = (initialized: boolean) => (
      <InitGate session={session({ hasAccessToken: c.hasAccessToken, initialized })} noteWindow={false} hashRouting>
        <Page />
        <p>beside</p>
      </InitGate>
    );
    const { rerender } = render(gate(false));
    act(() => screen.getByText("intro").click());
    rerender(gate(true));
    expect(screen.getByText("password")).toBeTruthy();
    history.replaceState(null, "", "/");
  });

  it("no splash without a stored token", () => {
    const { container } = render(
      <InitGate session={session({ hasAccessToken: false })} noteWindow={false} hashRouting>
        <p>page</p>
      </InitGate>,
    );
    expect(container.querySelector(".boot-splash")).toBeNull();
  });
});
