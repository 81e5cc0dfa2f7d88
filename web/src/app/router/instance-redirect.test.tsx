// @vitest-environment jsdom
import { act, cleanup, render } from "@testing-library/react";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterEach, describe, expect, it, vi } from "vitest";

interface InstanceLoad {
  isInitialized: boolean;
  isLoading: boolean;
  hasError: boolean;
  profile: { initialized: boolean };
}
// The provider's state as a store, so a settled load re-renders the page as the provider would.
const instance = vi.hoisted(() => ({ value: {} as InstanceLoad, listeners: new Set<() => void>() }));
vi.mock("../../frame/session", async () => {
  const { useSyncExternalStore } = await import("react");
  const subscribe = (l: () => void) => (instance.listeners.add(l), () => instance.listeners.delete(l));
  return { useInstance: () => useSyncExternalStore(subscribe, () => instance.value) };
});

import { useInstanceRedirect } from "./app-effects";

const LOADING: InstanceLoad = { isInitialized: false, isLoading: true, hasError: false, profile: { initialized: false } };
const FAILED: InstanceLoad = { isInitialized: true, isLoading: false, hasError: true, profile: { initialized: false } };
const NO_ADMIN: InstanceLoad = { isInitialized: true, isLoading: false, hasError: false, profile: { initialized: false } };
const READY: InstanceLoad = { isInitialized: true, isLoading: false, hasError: false, profile: { initialized: true } };

function Probe() {
  useInstanceRedirect();
  return null;
}

function open(path: string, load: InstanceLoad) {
  instance.value = load;
  const router = createMemoryRouter([{ path: "*", element: <Probe /> }], { initialEntries: [path] });
  render(<RouterProvider router={router} />);
  const settle = (next: InstanceLoad) => {
    instance.value = next;
    instance.listeners.forEach((l) => l());
  };
  return { router, settle };
}

afterEach(cleanup);

describe("the instance profile's redirect", () => {
  it.each([
    ["failed to load", FAILED, "/auth"],
    ["has no administrator yet", NO_ADMIN, "/auth/signup"],
    ["is ready", READY, "/"],
    ["is still loading", LOADING, "/"],
  ])("when the profile %s, a start at / ends on %s", (_case, load, path) => {
    vi.spyOn(console, "info").mockImplementation(() => {});
    const { router } = open("/", load);
    expect(router.state.location.pathname).toBe(path);
  });

  it("goes to sign-in once per failure streak; an initialised instance re-arms it", async () => {
    const { router, settle } = open("/", LOADING);
    act(() => settle(FAILED));
    expect(router.state.location.pathname).toBe("/auth");
    await act(() => router.navigate("/auth/signup"));
    act(() => settle(LOADING));
    act(() => settle(FAILED));
    expect(router.state.location.pathname).toBe("/auth/signup");
    act(() => settle(READY));
    await act(() => router.navigate("/"));
    act(() => settle(LOADING));
    act(() => settle(FAILED));
    expect(router.state.location.pathname).toBe("/auth");
  });
});
