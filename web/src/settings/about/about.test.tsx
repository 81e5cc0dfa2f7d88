// @vitest-environment jsdom
// The About section inside the shell, and the changelog reader.
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { newestRelease } from "./changelog";

describe("the About section in the shell", () => {
  let shell: FakeShell;
  beforeEach(async () => {
    vi.resetModules();
    shell = installFakeShell({ answers: { "plugin:app|version": "1.7.6" } });
    const { setInterfaceLanguage } = await import("../../kit/i18n");
    await setInterfaceLanguage("en");
  });
  afterEach(() => {
    cleanup();
    shell.remove();
  });

  async function renderSection() {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
    const { InstanceProvider } = await import("../../frame/session");
    const { AppUpdateProvider } = await import("../../update");
    const { AboutSection } = await import("./AboutSection");
    render(
      <QueryClientProvider client={new QueryClient()}>
        <InstanceProvider>
          <AppUpdateProvider>
            <AboutSection />
          </AppUpdateProvider>
        </InstanceProvider>
      </QueryClientProvider>,
    );
  }

  it("shows the shell's version 1.7.6 with the update check", async () => {
    await renderSection();
    expect(await screen.findByText("v1.7.6")).toBeTruthy();
    expect(screen.getByRole("button", { name: "Check for Updates" })).toBeTruthy();
  });

  it("Feedback raises the feedback dialog's event; Changelog shows the newest release", async () => {
    await renderSection();
    const opened = vi.fn();
    window.addEventListener("open-feedback-dialog", opened);
    fireEvent.click(screen.getByRole("button", { name: "Feedback" }));
    expect(opened).toHaveBeenCalledOnce();
    fireEvent.click(screen.getByRole("button", { name: "Changelog" }));
    expect(screen.getByRole("heading", { name: /^v1\.7\.6/ })).toBeTruthy();
  });
});

describe("changelog", () => {
  it("reads the first release up to the next one: summary, groups, labels and continued entries", () => {
    const text = [
      "# Log",
      "## [2.0.1] - 2026-01-05",
      "Summary line.",
      "### 桌面端",
      "- **自动更新**：signed packages",
      "* **Lock:** no requests",
      "+ plain entry",
      "  continued here",
      "",
      "## [2.0.0] - 2025-12-01",
      "- old",
    ].join("\n");
    expect(newestRelease(text)).toEqual({
      version: "2.0.1",
      date: "2026-01-05",
      summary: ["Summary line."],
      groups: [
        {
          title: "桌面端",
          entries: [
            { label: "自动更新", text: "signed packages" },
            { label: "Lock", text: "no requests" },
            { text: "plain entry continued here" },
          ],
        },
      ],
    });
  });

  it("a text without a release heading has none", () => {
    expect(newestRelease("## Notes\n- a")).toBeUndefined();
  });
});
