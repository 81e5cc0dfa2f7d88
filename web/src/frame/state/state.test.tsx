// @vitest-environment jsdom
import { act, render } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { readStartupAuthCache, readStartupInstanceCache } from "./startup-cache";
import { clearLocalStorageExceptRetained, STORAGE_KEYS } from "../../kit/storage-keys";
import { userKeys } from "./user-keys";
import { loadViewSettings, normalizeViewSettings, DEFAULT_VIEW_SETTINGS } from "./view-settings";
import { useView, ViewProvider, type ViewValue } from "./ViewProvider";

beforeEach(() => localStorage.clear());

describe("sign-out clean-up", () => {
  it("keeps the retained keys and removes the tokens, the start-up caches and everything else", () => {
    const kept = [
      "lumbrel-theme",
      "lumbrel-appearance",
      "lumbrel-locale",
      "lumbrel-view-setting",
      "quilvane_privacy_consent",
      "quilvane-app-update-last-check",
      "quilvane-app-update-postpone-until",
      "quilvane-app-update-available-manifest",
      "lumbrel-resolved-dark",
      "quilvane.last-keyboard-height.landscape",
    ];
    const dropped = [
      "lumbrel_access_token",
      "lumbrel_token_expires_at",
      "quilvane.startup.auth.v1",
      "quilvane.startup.instance.v1",
      "quilvane-app-update-auto-opened-version",
      "tag-pinned",
      "anything",
    ];
    for (const k of [...kept, ...dropped]) localStorage.setItem(k, "x");
    clearLocalStorageExceptRetained();
    expect(Object.keys(localStorage).sort()).toEqual([...kept].sort());
  });
});

describe("start-up caches", () => {
  it("without a token the auth cache is removed and answers none", () => {
    localStorage.setItem(STORAGE_KEYS.startupAuth, JSON.stringify({ user: { name: "users/1" } }));
    expect(readStartupAuthCache(null)).toBeUndefined();
    expect(localStorage.getItem(STORAGE_KEYS.startupAuth)).toBeNull();
  });

  it("with a token answers the cached user and its settings", () => {
    localStorage.setItem(
      STORAGE_KEYS.startupAuth,
      JSON.stringify({ user: { name: "users/1" }, general: { locale: "en" }, webhooks: null, shortcuts: [{ id: "s" }] }),
    );
    expect(readStartupAuthCache("tok")).toEqual({
      currentUser: { name: "users/1" },
      userGeneralSetting: { locale: "en" },
      userWebhooksSetting: null,
      shortcuts: [{ id: "s" }],
    });
  });

  it("an unreadable record is logged and dropped; one without a user answers none", () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    localStorage.setItem(STORAGE_KEYS.startupAuth, "{not json");
    expect(readStartupAuthCache("tok")).toBeUndefined();
    expect(warn.mock.calls[0]![0]).toBe("[startupCache] auth snapshot unreadable, dropping:");
    expect(localStorage.getItem(STORAGE_KEYS.startupAuth)).toBeNull();
    localStorage.setItem(STORAGE_KEYS.startupAuth, JSON.stringify({ general: {} }));
    expect(readStartupAuthCache("tok")).toBeUndefined();
    localStorage.setItem(STORAGE_KEYS.startupInstance, "[]");
    expect(readStartupInstanceCache()).toBeUndefined();
    expect(warn.mock.calls[1]![0]).toBe("[startupCache] instance snapshot unreadable, dropping:");
    warn.mockRestore();
  });
});

describe("user keys", () => {
  it("sort names and fill in a missing user", () => {
    expect(userKeys.byNames(["users/b", "users/a"])).toEqual(["users", "byNames", "users/a", "users/b"]);
    expect(userKeys.notifications(undefined)).toEqual(["users", "notifications", "unknown"]);
    expect(userKeys.settings("users/1")).toEqual(["users", "settings", "users/1"]);
  });
});

describe("view settings", () => {
  it("a layout outside the list starts with LIST; text that is not JSON starts with all defaults", () => {
    expect(normalizeViewSettings({ layout: "GRID", density: "compact" })).toEqual({ ...DEFAULT_VIEW_SETTINGS, density: "compact" });
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    localStorage.setItem(STORAGE_KEYS.viewSetting, "oops");
    expect(loadViewSettings()).toEqual(DEFAULT_VIEW_SETTINGS);
    expect(error.mock.calls[0]![0]).toBe("Failed to load view settings from localStorage:");
    error.mockRestore();
  });

  it("timeline then masonry keeps the grouping, reset keeps the density, and every change is stored", () => {
    let view!: ViewValue;
    const Probe = () => ((view = useView()), null);
    render(
      <ViewProvider>
        <Probe />
      </ViewProvider>,
    );
    act(() => view.setViewMode("timeline"));
    act(() => view.setViewMode("masonry"));
    expect(view.viewMode).toBe("masonry");
    expect(view.dateGrouping).toBe(true);
    act(() => view.setDensity("compact"));
    act(() => view.resetView());
    expect(view.viewMode).toBe("list");
    expect(view.density).toBe("compact");
    expect(JSON.parse(localStorage.getItem(STORAGE_KEYS.viewSetting)!)).toEqual({ ...DEFAULT_VIEW_SETTINGS, density: "compact" });
  });

  it("useView outside the provider throws", () => {
    const Probe = () => (useView(), null);
    vi.spyOn(console, "error").mockImplementation(() => {});
    expect(() => render(<Probe />)).toThrow("useView must be used within ViewProvider");
  });
});
