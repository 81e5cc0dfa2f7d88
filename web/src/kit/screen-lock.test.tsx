// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { useState } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { ContextMenu } from "./ContextMenu";
import { Dialog } from "./Dialog";
import { Menu } from "./Menu";
import { installScreenLockGuard, setScreenLock } from "./screen-lock";
import { ToastHost } from "./ToastHost";
import { dismissToast, showToast } from "./toast-store";

let layer: HTMLDivElement;
function lockWith(...labels: string[]) {
  layer = document.createElement("div");
  layer.innerHTML = labels.map((l) => `<button type="button">${l}</button>`).join("");
  document.body.append(layer);
  act(() => setScreenLock(layer));
}
const press = (target: EventTarget, key: string, shiftKey = false) =>
  target.dispatchEvent(new KeyboardEvent("keydown", { key, shiftKey, bubbles: true, cancelable: true }));

beforeAll(installScreenLockGuard);
afterEach(() => {
  act(() => setScreenLock(null));
  layer?.remove();
  cleanup();
  document.body.innerHTML = "";
});

describe("screen lock", () => {
  it("no key listener of the page hears a key, wherever it is pressed; after the release they all do", () => {
    const heard = vi.fn();
    window.addEventListener("keydown", heard, true);
    document.addEventListener("keydown", heard);
    lockWith("Unlock");
    press(layer.querySelector("button")!, "k");
    press(document.body, ",");
    expect(heard).not.toHaveBeenCalled();
    act(() => setScreenLock(null));
    press(document.body, "k");
    expect(heard).toHaveBeenCalledTimes(2);
    window.removeEventListener("keydown", heard, true);
    document.removeEventListener("keydown", heard);
  });

  it.each([
    { from: "last", shift: false, to: "first" },
    { from: "first", shift: true, to: "last" },
  ])("Tab from the $from control goes round to the $to (shift: $shift)", ({ from, shift, to }) => {
    lockWith("first", "middle", "last");
    screen.getByText(from).focus();
    expect(press(document.activeElement!, "Tab", shift)).toBe(false);
    expect(document.activeElement?.textContent).toBe(to);
  });

  it("everything beside the layer, and what is added later, is inert and hidden until the release", async () => {
    const shell = document.createElement("main");
    shell.innerHTML = "<button>behind</button>";
    document.body.append(shell);
    lockWith("Unlock");
    expect(document.activeElement?.textContent).toBe("Unlock");
    const portal = document.createElement("div");
    document.body.append(portal);
    await Promise.resolve();
    for (const element of [shell, portal]) {
      expect(element.hasAttribute("inert")).toBe(true);
      expect(element.getAttribute("aria-hidden")).toBe("true");
    }
    expect(layer.hasAttribute("inert")).toBe(false);
    act(() => setScreenLock(null));
    expect([shell, portal].map((e) => e.hasAttribute("inert") || e.hasAttribute("aria-hidden"))).toEqual([false, false]);
  });

  it("dialogs and menus close on the lock and cannot open under it", () => {
    const closed = vi.fn();
    function Surfaces() {
      const [dialog, setDialog] = useState(true);
      return (
        <>
          <Dialog open={dialog} onClose={() => (closed("dialog"), setDialog(false))} title="Settings">
            settings body
          </Dialog>
          <ContextMenu
            at={{ x: 0, y: 0 }}
            items={[{ key: "a", label: "Card action", onSelect() {} }]}
            label="card"
            onClose={() => closed("menu")}
          />
          <Menu trigger="Account" label="Account" items={[{ key: "x", label: "Export", onSelect() {} }]} />
        </>
      );
    }
    render(<Surfaces />);
    act(() => screen.getByRole("button", { name: "Account" }).click());
    expect(["settings body", "Card action", "Export"].map((text) => !!screen.queryByText(text))).toEqual([true, true, true]);
    lockWith("Unlock");
    render(
      <Dialog open onClose={() => {}} title="Opened under the lock">
        secret
      </Dialog>,
    );
    expect([...new Set(closed.mock.calls.map(([what]) => what))].sort()).toEqual(["dialog", "menu"]);
    for (const text of ["settings body", "Card action", "secret", "Export"]) expect(screen.queryByText(text)).toBeNull();
  });

  it("toasts with an action close on the lock; plain ones stay", () => {
    render(<ToastHost desktopShell />);
    const plain = showToast("Cannot reach the server");
    const withAction = showToast("Memo deleted", "info", { label: "Undo", run() {} });
    lockWith("Unlock");
    expect(screen.queryByText("Memo deleted")).toBeNull();
    expect(screen.getByText("Cannot reach the server")).toBeTruthy();
    act(() => setScreenLock(null));
    expect(screen.queryByText("Memo deleted")).toBeNull();
    dismissToast(plain);
    dismissToast(withAction);
  });
});
