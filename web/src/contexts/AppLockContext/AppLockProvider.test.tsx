// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import { IDBFactory } from "fake-indexeddb";
import { afterEach, beforeEach, expect, it } from "vitest";
import { hashPin, newSaltB64 } from "../../utils/app-lock-crypto";
import { clearBlob, loadBlob, saveBlob } from "../../utils/app-lock-storage";
import { openLockChannel } from "./channel";
import type { AppLockDeps } from "./controller";
import { localLockState } from "./lock-state";
import { AppLockProvider, DESKTOP_LOCK_SCREEN, useAppLock } from "./AppLockProvider";

// The page's real storage (IndexedDB, local storage) and channel; a service that has no session.
const deps = (): AppLockDeps => ({
  storage: { loadBlob, saveBlob, clearBlob },
  service: {
    getMetadata: async () => ({ ok: false, failure: { kind: "network" } }),
    set: async () => ({ ok: true, value: { generation: 1 } }),
    verify: async () => ({ ok: false, failure: { kind: "network" } }),
    remove: async () => ({ ok: true, value: null }),
  },
  lockState: localLockState,
  openChannel: openLockChannel,
  hash: hashPin,
  newSalt: newSaltB64,
  now: () => Date.now(),
});

let lock: ReturnType<typeof useAppLock>;
function Probe() {
  lock = useAppLock();
  return <p>phase {lock.phase}</p>;
}
const mount = () =>
  render(
    <AppLockProvider deps={deps()}>
      <Probe />
    </AppLockProvider>,
  );

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
});
afterEach(cleanup);

it("covers the page until hydrated, then renders its children", async () => {
  const view = mount();
  expect(view.container.querySelector(".app-lock-hydrating")).not.toBeNull();
  expect(await screen.findByText("phase unconfigured")).toBeTruthy();
  expect(view.container.querySelector(".app-lock-hydrating")).toBeNull();
});

it("useAppLock outside the provider throws", () => {
  expect(() => render(<Probe />)).toThrow("useAppLock must be used within AppLockProvider");
});

it("the menu's lock-screen event locks, and the lock survives a reload of the page", async () => {
  const first = mount();
  await screen.findByText("phase unconfigured");
  await act(async () => void (await lock.configurePin("112233")));
  expect(screen.getByText("phase unlocked")).toBeTruthy();
  act(() => void window.dispatchEvent(new Event(DESKTOP_LOCK_SCREEN)));
  expect(screen.getByText("phase locked")).toBeTruthy();
  first.unmount();

  mount();
  expect(await screen.findByText("phase locked")).toBeTruthy();
  expect(lock.hasCachedHash).toBe(true);
  await act(async () => void (await lock.unlock("112233")));
  expect(screen.getByText("phase unlocked")).toBeTruthy();
  expect(localStorage.getItem("quilvane-app-lock-state")).toBe("unlocked");
});
