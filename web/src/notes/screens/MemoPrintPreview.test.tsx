// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { currentToasts } from "../../kit/toast-store";
import { MemoPrintPreview, PRINTING_CLASS } from "./MemoPrintPreview";
import { ObjectPane } from "./ObjectPane";
import { PRINT_WAIT_MS } from "./print-sheet";
import { mirrorWith, renderAt } from "./screens.test-support";

// The shell's bridge as the page sees it; its answer to print_webview is the test's.
function shellAnswering(answer: () => Promise<unknown>) {
  const invoke = vi.fn((command: string) => (command === "print_webview" ? answer() : Promise.resolve(null)));
  window.shellBridge = {
    invoke,
    metadata: { currentWindow: { label: "main" }, currentWebview: { windowLabel: "main", label: "main" } },
  };
  return invoke;
}
const printCalls = (invoke: ReturnType<typeof shellAnswering>) => invoke.mock.calls.filter(([c]) => c === "print_webview");

// jsdom never loads a picture: one with an address stays incomplete for good.
const NEVER_LOADS = "A walk\n\n![view](https://example.com/never.png)";

beforeAll(() => setInterfaceLanguage("en"));

describe("MemoPrintPreview", () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => {
    cleanup();
    vi.useRealTimers();
    delete window.shellBridge;
  });

  const open = (content: string, onClose = () => {}) => render(<MemoPrintPreview content={content} onClose={onClose} />);
  const pressPrint = () => fireEvent.click(screen.getByRole("button", { name: "Print / Save as PDF" }));

  it("marks the document while open and draws the memo on its sheet", () => {
    open("Grocery list\n\n- 苹果\n- bread");
    expect(document.documentElement.classList.contains(PRINTING_CLASS)).toBe(true);
    expect(document.querySelector(".memo-print-sheet")?.textContent).toContain("苹果");
    cleanup();
    expect(document.documentElement.classList.contains(PRINTING_CLASS)).toBe(false);
  });

  it.each([
    ["a sheet without pictures", "Just words", 50],
    ["pictures that never load", NEVER_LOADS, PRINT_WAIT_MS],
  ])("prints %s once the wait ends", async (_, content, waitMs) => {
    const invoke = shellAnswering(() => Promise.resolve(null));
    open(content);
    pressPrint();
    if (waitMs === PRINT_WAIT_MS) {
      await act(() => vi.advanceTimersByTimeAsync(PRINT_WAIT_MS - 1));
      expect(printCalls(invoke)).toHaveLength(0);
      await act(() => vi.advanceTimersByTimeAsync(1));
    } else {
      await act(() => vi.advanceTimersByTimeAsync(waitMs));
    }
    expect(printCalls(invoke)).toHaveLength(1);
  });

  it("prints nothing when the preview was closed during the wait", async () => {
    const invoke = shellAnswering(() => Promise.resolve(null));
    open(NEVER_LOADS);
    pressPrint();
    await act(() => vi.advanceTimersByTimeAsync(PRINT_WAIT_MS / 2));
    cleanup();
    await act(() => vi.advanceTimersByTimeAsync(PRINT_WAIT_MS));
    expect(printCalls(invoke)).toHaveLength(0);
  });

  it("logs a rejection and shows the error toast", async () => {
    shellAnswering(() => Promise.reject("window not found"));
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    open("Just words");
    pressPrint();
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(logged).toHaveBeenCalledWith("Print failed:", "window not found");
    expect(currentToasts().map((t) => [t.kind, t.text])).toContainEqual(["error", "Printing failed. Please try again."]);
    logged.mockRestore();
  });

  it("prints through the page's own print function outside the shell", async () => {
    const print = vi.spyOn(window, "print").mockImplementation(() => {});
    open("Just words");
    pressPrint();
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(print).toHaveBeenCalledTimes(1);
    print.mockRestore();
  });

  it("Escape and the close button close it", () => {
    const onClose = vi.fn();
    open("Just words", onClose);
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.click(screen.getByRole("button", { name: "Close" }));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe("the side pane's more menu", () => {
  afterEach(cleanup);

  it("opens the print preview of the pane's memo", async () => {
    await mirrorWith([["a1", { content: "# Trip\n\n去海边 and back" }]]);
    const { container } = renderAt("/", [{ path: "/", element: <ObjectPane memoName="rarid/a1" /> }]);
    const header = container.querySelector<HTMLElement>(".object-pane-header")!;
    fireEvent.click(await within(header).findByRole("button", { name: "More" }));
    fireEvent.click(screen.getByRole("menuitem", { name: "Print…" }));
    const preview = await screen.findByRole("dialog", { name: "Print…" });
    await waitFor(() => expect(preview.querySelector(".memo-print-sheet h1")?.textContent).toBe("Trip"));
    expect(preview.querySelector(".memo-print-sheet")?.textContent).toContain("去海边 and back");
    fireEvent.click(within(preview).getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});
