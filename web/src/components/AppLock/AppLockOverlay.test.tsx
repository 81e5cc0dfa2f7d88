// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, expect, it } from "vitest";
import { AppLockProvider } from "../../contexts/AppLockContext";
import type { AppLockDeps } from "../../contexts/AppLockContext/controller";
import { serializeCredential } from "../../contexts/AppLockContext/credential";
import type { ServiceResult } from "../../contexts/AppLockContext/service";
import { AuthProvider } from "../../frame/session";
import { currentToasts } from "../../kit/toast-store";
import { hashPin, newSaltB64 } from "../../utils/app-lock-crypto";
import { AppLockOverlay } from ".";

const PIN = "246813";
const SALT = Buffer.alloc(32, 5).toString("base64");
const clock = { now: 1_000_000 };
let verify: () => Promise<ServiceResult<{ ok: boolean; generation: number }>>;
let lockState: "locked" | "unlocked";

async function mount(hash: string) {
  const blob = serializeCredential({ v: 2, saltB64: SALT, iterations: 1, hashB64: hash, generation: 1, updatedTs: 0 });
  const deps: AppLockDeps = {
    storage: { loadBlob: async () => blob, saveBlob: async () => {}, clearBlob: async () => {} },
    service: {
      getMetadata: async () => ({ ok: false, failure: { kind: "network" } }),
      set: async () => ({ ok: true, value: { generation: 1 } }),
      verify: () => verify(),
      remove: async () => ({ ok: true, value: null }),
    },
    lockState: { read: () => lockState, write: (s) => void (lockState = s), remove: () => {} },
    openChannel: () => ({ post() {}, close() {} }),
    hash: hashPin,
    newSalt: newSaltB64,
    now: () => clock.now,
  };
  render(
    <QueryClientProvider client={new QueryClient()}>
      <AuthProvider>
        <AppLockProvider deps={deps}>
          <AppLockOverlay />
        </AppLockProvider>
      </AuthProvider>
    </QueryClientProvider>,
  );
  await waitFor(() => expect(document.querySelector(".app-lock-hydrating")).toBeNull());
}
const input = () => {
  const el = document.getElementById("app-lock-pin-input") as HTMLInputElement | null;
  if (!el) throw new Error("no PIN field");
  return el;
};
const unlockButton = () => document.querySelector<HTMLButtonElement>("button[type=submit]")!;
const type = (text: string) => fireEvent.change(input(), { target: { value: text } });
/** While a PIN is being checked the field is open and the button is not. */
const checking = () => {
  const field = document.getElementById("app-lock-pin-input") as HTMLInputElement | null;
  return !!field && !field.disabled && !!unlockButton()?.disabled;
};
const submit = async () => {
  await act(async () => void fireEvent.click(unlockButton()));
  await waitFor(() => expect(checking()).toBe(false), { timeout: 10_000 });
};

let hash: string;
beforeEach(async () => {
  lockState = "locked";
  clock.now = 1_000_000;
  hash = await hashPin(PIN, SALT, 1);
  verify = async () => ({ ok: true, value: { ok: true, generation: 1 } });
});
afterEach(cleanup);

it("the PIN field keeps digits only, at most six; the button needs six", async () => {
  await mount(hash);
  await waitFor(() => input());
  type("12a34");
  expect(input().value).toBe("1234");
  type("12345");
  expect(unlockButton().disabled).toBe(true);
  type("1234567");
  expect(input().value).toBe("123456");
  expect(unlockButton().disabled).toBe(false);
  expect(input().type).toBe("password");
  expect(input().inputMode).toBe("numeric");
  expect(input().autocomplete).toBe("one-time-code");
});

it("a wrong PIN shows nothing and keeps the entry; five disable the field with a countdown in whole seconds", async () => {
  await mount(hash);
  const before = currentToasts().length;
  type("000000");
  await submit();
  expect(input().value).toBe("000000");
  expect(currentToasts().length).toBe(before);
  for (let i = 0; i < 4; i++) await submit();
  // Each wrong PIN is checked with the full key derivation: five take a while on a busy machine.
  await waitFor(() => expect(input().disabled).toBe(true), { timeout: 15_000 });
  expect(document.querySelector(".app-lock-cooldown")?.textContent).toMatch(/30/);
  clock.now += 1_500;
  await waitFor(() => expect(document.querySelector(".app-lock-cooldown")?.textContent).toMatch(/29/), { timeout: 5000 });
  clock.now += 28_500;
  await waitFor(() => expect(input().disabled).toBe(false), { timeout: 5000 });
}, 30_000);

it("the right PIN removes the screen", async () => {
  await mount(hash);
  type(` ${PIN}`);
  await submit();
  await waitFor(() => expect(document.getElementById("app-lock-pin-input")).toBeNull());
  expect(lockState).toBe("unlocked");
});

it("a rate-limited first unlock shows the service's wait", async () => {
  verify = async () => ({ ok: false, failure: { kind: "rate_limited", retryAfterSeconds: 42 } });
  await mount("");
  type(PIN);
  await submit();
  await waitFor(() => expect(currentToasts().at(-1)?.text).toMatch(/42/));
  expect(input().value).toBe(PIN);
});

it("unlocked, the in-page shortcut locks", async () => {
  lockState = "unlocked";
  await mount(hash);
  expect(document.getElementById("app-lock-pin-input")).toBeNull();
  fireEvent.keyDown(window, { key: "l", code: "KeyL", ctrlKey: true, shiftKey: true });
  await waitFor(() => expect(input()).toBeTruthy());
  expect(lockState).toBe("locked");
});
