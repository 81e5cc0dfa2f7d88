// @vitest-environment jsdom
// A composer opened to speak into: its voice-edit tool starts once, on the first layout, and only then;
// a save of the composer ends the edit's strip.
import { cleanup, render } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { VoiceEditTool } from "./VoiceEditTool";

const start = vi.fn(async () => {});
const discard = vi.fn();
const edit = vi.hoisted(() => ({ phase: "idle" }));
vi.mock("./useVoiceEdit", () => ({
  useVoiceEdit: () => ({
    phase: edit.phase,
    appliedDiffs: [],
    dictation: edit.phase === "applied" ? { polishing: false, style: "verbatim" } : null,
    recorder: {},
    start,
    stop: vi.fn(),
    cancel: vi.fn(),
    discard,
  }),
}));
vi.mock("../../notes", () => ({ useMemoDetail: () => ({ data: undefined }), useUpdateMemo: () => ({ mutateAsync: vi.fn() }) }));

const editor = {
  getContent: () => "",
  setContent: () => {},
  showInlineDiff: () => {},
  scrollToRange: () => {},
  isFocused: () => false,
  getSelectionRange: () => ({ start: 0, end: 0 }),
  setCursorPosition: () => {},
};

afterEach(() => {
  cleanup();
  start.mockClear();
  discard.mockClear();
  edit.phase = "idle";
});

describe("the voice-edit tool's automatic start", () => {
  it.each([
    [true, 1],
    [false, 0],
  ])("with autoStartVoiceEdit %s starts %i time(s), also across re-renders", (autoStartVoiceEdit, times) => {
    const tool = (saving: boolean) => (
      <StrictMode>
        <VoiceEditTool editor={editor} addLocalFile={vi.fn()} saving={saving} autoStartVoiceEdit={autoStartVoiceEdit} noteKey="voice" />
      </StrictMode>
    );
    const { rerender } = render(tool(false));
    rerender(tool(true));
    expect(start).toHaveBeenCalledTimes(times);
    // Its text names it; a native tooltip would stay drawn, stale, once the button changes.
    expect(document.querySelector(".voice-edit-button")?.hasAttribute("title")).toBe(false);
  });
});

describe("a save of the composer", () => {
  it.each([
    ["applied", 1],
    ["recording", 0],
  ])("in phase %s discards the edit %i time(s)", (phase, times) => {
    edit.phase = phase;
    const tool = (saving: boolean) => (
      <VoiceEditTool editor={editor} addLocalFile={vi.fn()} saving={saving} autoStartVoiceEdit={false} noteKey="voice" />
    );
    const { rerender } = render(tool(false));
    expect(document.querySelector("[data-testid=voice-edit-tray]") !== null).toBe(phase === "applied" || phase === "recording");
    rerender(tool(true));
    rerender(tool(false));
    expect(discard).toHaveBeenCalledTimes(times);
  });
});
