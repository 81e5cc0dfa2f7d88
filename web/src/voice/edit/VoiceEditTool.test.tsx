// @vitest-environment jsdom
// A composer opened to speak into: its voice-edit tool starts once, on the first layout, and only then.
import { cleanup, render } from "@testing-library/react";
import { StrictMode } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { VoiceEditTool } from "./VoiceEditTool";

const start = vi.fn(async () => {});
vi.mock("./useVoiceEdit", () => ({
  useVoiceEdit: () => ({
    phase: "idle",
    appliedDiffs: [],
    dictation: null,
    recorder: {},
    start,
    stop: vi.fn(),
    cancel: vi.fn(),
    discard: vi.fn(),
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
  });
});
