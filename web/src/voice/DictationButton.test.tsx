// @vitest-environment jsdom
// The dictation button when the microphone is refused: the recorder's text reaches the user.
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { toast } from "../kit";
import { appendDictation, DictationButton } from "./DictationButton";

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe("the dictation button", () => {
  it.each([
    ["NotAllowedError", "Microphone permission denied"],
    ["PermissionDeniedError", "Microphone permission denied"],
    ["NotFoundError", "No microphone found"],
    ["AbortError", "Failed to start audio recording: device busy"],
  ])("shows the recorder's text when the microphone fails with %s", async (name, text) => {
    const getUserMedia = vi.fn().mockRejectedValue(Object.assign(new Error("device busy"), { name }));
    vi.stubGlobal("navigator", { ...navigator, mediaDevices: { getUserMedia } });
    vi.stubGlobal(
      "MediaRecorder",
      Object.assign(function MediaRecorder() {}, { isTypeSupported: () => true }),
    );
    const shown = vi.spyOn(toast, "error");
    const addLocalFile = vi.fn();
    const editor = {
      getContent: () => "",
      setContent: () => {},
      showInlineDiff: () => {},
      scrollToRange: () => {},
      isFocused: () => false,
      getSelectionRange: () => ({ start: 0, end: 0 }),
      setCursorPosition: () => {},
    };
    render(<DictationButton editor={editor} addLocalFile={addLocalFile} saving={false} autoStartVoiceEdit={false} noteKey="draft" />);
    await act(async () => void fireEvent.click(screen.getByRole("button")));
    await vi.waitFor(() => expect(shown).toHaveBeenCalledWith(text));
    expect(screen.getByRole("button").getAttribute("aria-pressed")).toBe("false");
    expect(addLocalFile).not.toHaveBeenCalled();
  });

  it("does not record by itself in a composer opened to speak into (the voice edit does)", () => {
    const getUserMedia = vi.fn();
    vi.stubGlobal("navigator", { ...navigator, mediaDevices: { getUserMedia } });
    const editor = {
      getContent: () => "",
      setContent: () => {},
      showInlineDiff: () => {},
      scrollToRange: () => {},
      isFocused: () => false,
      getSelectionRange: () => ({ start: 0, end: 0 }),
      setCursorPosition: () => {},
    };
    render(<DictationButton editor={editor} addLocalFile={vi.fn()} saving={false} autoStartVoiceEdit noteKey="voice" />);
    expect(getUserMedia).not.toHaveBeenCalled();
    expect(screen.getByRole("button").getAttribute("aria-pressed")).toBe("false");
    // Its text names it; a native tooltip would stay drawn, stale, once the button changes.
    expect(screen.getByRole("button").hasAttribute("title")).toBe(false);
  });

  it.each([
    ["", "words", "words"],
    ["  \n", "words", "words"],
    ["first line\n", "words", "first line\n\nwords"],
  ])("appends dictation to %j", (content, words, expected) => {
    expect(appendDictation(content, words)).toBe(expected);
  });
});
