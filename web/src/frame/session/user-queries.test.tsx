// @vitest-environment jsdom
// The user queries against the service double.
import { act, renderHook, waitFor } from "@testing-library/react";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import type { ReactNode } from "react";
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";

let service: ServiceHandle;
let q: typeof import("./user-queries");
let client: QueryClient;
const { alice } = testUsers;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  localStorage.clear();
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
  const session = await import("../service/session");
  session.setAccessToken(await service.signIn(alice.username, alice.password), new Date(Date.now() + 3600_000));
  q = await import("./user-queries");
  client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
});
const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;

describe("user queries", () => {
  it("the current user, their statistics and their settings with saved filters", async () => {
    const current = renderHook(() => q.useCurrentUserQuery(), { wrapper });
    await waitFor(() => expect(current.result.current.data?.name).toBe(alice.name));
    const stats = renderHook(() => q.useUserStats(alice.name), { wrapper });
    await waitFor(() => expect(stats.result.current.isSuccess).toBe(true));
    const settings = renderHook(() => q.useUserSettings(alice.name), { wrapper });
    await waitFor(() => expect(settings.result.current.data?.settings[0].name).toBe(`${alice.name}/settings/GENERAL`));
    const empty = renderHook(() => q.useUserSettings(""), { wrapper });
    await waitFor(() => expect(empty.result.current.data).toEqual({ settings: [], shortcuts: [] }));
    expect(renderHook(() => q.useUserStats(undefined), { wrapper }).result.current.fetchStatus).toBe("idle");
  });

  it("writing the general setting raises the answer for the providers and refreshes the settings", async () => {
    const settings = renderHook(() => q.useUserSettings(alice.name), { wrapper });
    await waitFor(() => expect(settings.result.current.isSuccess).toBe(true));
    const raised = vi.fn();
    window.addEventListener("auth-general-setting-updated", (e) => raised((e as CustomEvent).detail));
    const write = renderHook(() => q.useUpdateUserGeneralSetting(alice.name), { wrapper });
    await act(() => write.result.current.mutateAsync({ generalSetting: { fontSize: "19" }, updateMask: ["font_size"] }));
    expect(raised).toHaveBeenCalledWith(expect.objectContaining({ fontSize: "19" }));
    expect(client.getQueryState(["users", "settings", alice.name])?.isInvalidated).toBe(true);

    const nobody = renderHook(() => q.useUpdateUserGeneralSetting(undefined), { wrapper });
    await expect(nobody.result.current.mutateAsync({ generalSetting: {}, updateMask: [] })).rejects.toThrow("No current user");
  });

  it("a start whose statistics the service cannot give shows the last known ones, not empty counts", async () => {
    await service.seed({ rarid: [{ id: "tagged", creator: alice.username, content: "packing #trip" }] });
    const first = renderHook(() => q.useUserStats(alice.name), { wrapper });
    await waitFor(() => expect(first.result.current.data?.tagCount.trip).toBe(1));
    const known = first.result.current.data!;
    first.unmount();
    await service.fail({ path: "/lumbrel.api.v1.UserService/GetUserStats", code: "unavailable" });
    client = new QueryClient({ defaultOptions: { queries: { retry: false } } });
    const restarted = renderHook(() => q.useUserStats(alice.name), { wrapper });
    await waitFor(() => expect(restarted.result.current.isSuccess).toBe(true));
    expect(restarted.result.current.data?.tagCount).toEqual(known.tagCount);
    expect(restarted.result.current.data?.memoDisplayDayCounts).toEqual(known.memoDisplayDayCounts);
    expect(Object.keys(known.memoDisplayDayCounts).length).toBeGreaterThan(0);
  });

  it("sums tag counts over users", () => {
    expect(q.sumTagCounts([{ tagCount: { a: 1, b: 2 } }, { tagCount: { b: 3 } }, { tagCount: {} }])).toEqual({ a: 1, b: 5 });
  });
});
