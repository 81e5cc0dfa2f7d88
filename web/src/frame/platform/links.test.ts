// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../testing/fake-shell";
import { normalizeExternalUrl } from "./links";

describe("normalizeExternalUrl", () => {
  it.each([
    ["  https://example.com/a b  ", "https://example.com/a b"],
    ["HTTP://Example.com", "HTTP://Example.com"],
    ["example.com", "https://example.com"],
    ["docs.example.co.uk:8080/path?q=1#x", "https://docs.example.co.uk:8080/path?q=1#x"],
    ["example.com/a b", undefined],
    ["ftp://example.com", undefined],
    ["mailto:someone@example.com", undefined],
    ["javascript:alert(1)", undefined],
    ["localhost", undefined],
    ["-bad.example.com", undefined],
    ["", undefined],
    ["   ", undefined],
    ["https://", undefined],
  ])("%j → %j", (text, expected) => {
    expect(normalizeExternalUrl(text)).toBe(expected);
  });
});

describe("openExternal and openMailto inside the shell", () => {
  let shell: FakeShell;
  afterEach(() => {
    shell?.remove();
    vi.resetModules();
  });

  it("opens web links through the opener, ignores mailto, and sends mail addresses through openMailto", async () => {
    shell = installFakeShell({ answers: { "plugin:opener|open_url": null } });
    const { openExternal, openMailto, openExternalLink } = await import("./links");
    openExternal("mailto:a@b.cd");
    openExternal("https://example.com");
    openExternalLink("example.org");
    openMailto("a@b.cd");
    expect(shell.calls).toEqual([
      { cmd: "plugin:opener|open_url", args: { url: "https://example.com" } },
      { cmd: "plugin:opener|open_url", args: { url: "https://example.org" } },
      { cmd: "plugin:opener|open_url", args: { url: "mailto:a@b.cd" } },
    ]);
  });

  it("logs a failed open and the version getter answers none on failure", async () => {
    shell = installFakeShell({});
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const { openExternal, nativeAppVersion, canOpenAppSettings } = await import("./links");
    openExternal("https://example.com");
    expect(await nativeAppVersion()).toBeUndefined();
    await Promise.resolve();
    expect(warn.mock.calls.map((c) => c[0])).toEqual([
      "[native] openExternal: openUrl failed",
      "[native] nativeAppVersion: getVersion failed",
    ]);
    expect(canOpenAppSettings()).toBe(false);
    warn.mockRestore();
  });
});
