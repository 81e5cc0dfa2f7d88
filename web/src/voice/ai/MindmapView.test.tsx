// @vitest-environment jsdom
// The mind map view as the user handles it: a click opens and closes a branch, a drag moves the stage
// without toggling the branch it started on, the zoom buttons step by 0.1 within 0.3..2, "Fit to
// screen" forgets the moves, and every opening starts fitted with every branch open.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { MindmapView } from "./MindmapView";
import type { VoiceAiActions } from "./useVoiceAiActions";

const mindmap = {
  root: "Trip",
  branches: [
    { title: "Budget", children: ["Tickets", "Meals"] },
    { title: "Dates", children: ["Friday"] },
  ],
};

function actions(open: boolean): VoiceAiActions {
  const noop = () => undefined;
  return {
    mindmapState: { open, status: "ready", mindmap, error: "" },
    mindmapPanel: false,
    closeMindmap: vi.fn(),
    mindmap: noop,
    mindmapRegenerate: noop,
  } as unknown as VoiceAiActions;
}

// jsdom lays nothing out: the viewport is given a size.
const sizes = ["clientWidth", "clientHeight"] as const;
beforeAll(async () => {
  await setInterfaceLanguage("en");
  Object.defineProperty(HTMLElement.prototype, "clientWidth", { configurable: true, get: () => 832 });
  Object.defineProperty(HTMLElement.prototype, "clientHeight", { configurable: true, get: () => 432 });
});
afterAll(() => sizes.forEach((key) => delete (HTMLElement.prototype as unknown as Record<string, unknown>)[key]));
afterEach(cleanup);

const branch = (title: string) => screen.getByText(title).closest(".voice-mindmap-branch")!;
const canvas = () => document.querySelector<HTMLElement>(".voice-mindmap-canvas")!;
const scale = () => Number(/scale\(([\d.]+)\)/.exec(canvas().style.transform)?.[1]);
const pointer = (kind: "pointerDown" | "pointerMove" | "pointerUp", target: Element, x: number, y: number) =>
  fireEvent[kind](target, { pointerId: 1, pointerType: "mouse", button: 0, clientX: x, clientY: y, bubbles: true });

describe("MindmapView", () => {
  it("toggles a branch on a click, and not on the click that ends a drag", () => {
    render(<MindmapView ai={actions(true)} />);
    const viewport = screen.getByTestId("mindmap-viewport");
    fireEvent.click(screen.getByText("Budget"));
    expect(branch("Budget").getAttribute("data-open")).toBeNull();
    expect(screen.queryByText("Tickets")).toBeNull();

    const fitted = canvas().style.transform;
    pointer("pointerDown", screen.getByText("Dates"), 100, 100);
    pointer("pointerMove", viewport, 140, 120);
    pointer("pointerUp", viewport, 140, 120);
    fireEvent.click(screen.getByText("Dates"));
    expect(canvas().style.transform).not.toBe(fitted);
    expect(branch("Dates").getAttribute("data-open")).toBe("true");
  });

  it("zooms by 0.1 within its range and fits again on request", () => {
    render(<MindmapView ai={actions(true)} />);
    const fitted = scale();
    expect(fitted).toBeGreaterThan(1);
    const press = (name: string, times = 1) => {
      for (let i = 0; i < times; i++) fireEvent.click(screen.getByRole("button", { name }));
    };
    press("Zoom out");
    expect(scale()).toBeCloseTo(fitted - 0.1);
    press("Zoom in", 30);
    expect(scale()).toBe(2);
    press("Zoom out", 30);
    expect(scale()).toBe(0.3);
    press("Fit to screen");
    expect(scale()).toBeCloseTo(fitted);
  });

  it("starts fitted with every branch open each time it opens", () => {
    const view = render(<MindmapView ai={actions(true)} />);
    const fitted = canvas().style.transform;
    fireEvent.click(screen.getByText("Budget"));
    fireEvent.click(screen.getByRole("button", { name: "Zoom in" }));
    act(() => view.rerender(<MindmapView ai={actions(false)} />));
    act(() => view.rerender(<MindmapView ai={actions(true)} />));
    expect(branch("Budget").getAttribute("data-open")).toBe("true");
    expect(canvas().style.transform).toBe(fitted);
  });
});
