// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { calendarDate, fromUnixSeconds, toUnixSeconds } from "./dates";
import { Dialog } from "./Dialog";
import { isAuthRoute, isMemoListRoute } from "./routes";
import { ToastHost } from "./ToastHost";
import { toast, TOAST_MS } from "./toast-store";

afterEach(() => {
  cleanup();
  vi.useRealTimers();
});

describe("toasts", () => {
  it("the desktop shell shows at most three, each for 3 s, with a close button", () => {
    vi.useFakeTimers();
    render(<ToastHost desktopShell />);
    act(() => {
      for (const n of [1, 2, 3, 4]) toast.info(`t${n}`);
    });
    expect(screen.getAllByRole("status").map((e) => e.textContent)).toEqual(["t2×", "t3×", "t4×"]);
    act(() => fireEvent.click(screen.getAllByRole("button")[0]!));
    expect(screen.getAllByRole("status").map((e) => e.textContent)).toEqual(["t1×", "t3×", "t4×"]);
    act(() => vi.advanceTimersByTime(TOAST_MS));
    expect(screen.queryAllByRole("status")).toHaveLength(0);
  });
});

describe("Dialog", () => {
  it("closes on Escape and on the close button", () => {
    const onClose = vi.fn();
    render(
      <Dialog open onClose={onClose} title="Title">
        body
      </Dialog>,
    );
    expect(screen.getByRole("dialog").getAttribute("aria-labelledby")).toBeTruthy();
    fireEvent.keyDown(document, { key: "Escape" });
    fireEvent.click(screen.getByRole("button"));
    expect(onClose).toHaveBeenCalledTimes(2);
  });
});

describe("dates and routes", () => {
  it("unset times are 0 seconds", () => {
    expect(toUnixSeconds(undefined)).toBe(0);
    expect(fromUnixSeconds(0)).toBeUndefined();
    expect(toUnixSeconds(new Date(1_700_000_000_999))).toBe(1_700_000_000);
  });

  it("a calendar date in UTC+8 rolls over at 16:00 UTC", () => {
    expect(calendarDate(new Date("2024-03-01T15:59:59Z"), 8)).toBe("2024-03-01");
    expect(calendarDate(new Date("2024-03-01T16:00:00Z"), 8)).toBe("2024-03-02");
  });

  it.each([
    ["/auth", true],
    ["/auth/sign-up", true],
    ["/authors", false],
  ])("auth route %s: %s", (path, yes) => expect(isAuthRoute(path)).toBe(yes));

  it.each([
    ["/", true],
    ["/archived", true],
    ["/u/alice", true],
    ["/inbox", false],
  ])("memo list route %s: %s", (path, yes) => expect(isMemoListRoute(path)).toBe(yes));
});
