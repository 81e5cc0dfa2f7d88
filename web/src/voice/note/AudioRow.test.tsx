// @vitest-environment jsdom
// The audio row of a listed card: the count of recordings and the state of their transcripts.
import { act, cleanup, render } from "@testing-library/react";
import { afterEach, beforeAll, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import type { Attachment } from "../../notes";
import { AudioRow } from "./AudioRow";

beforeAll(() => setInterfaceLanguage("en"));
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

const rec = (flags: Partial<Attachment> = {}): Attachment => ({ name: "attachments/r", type: "audio/webm", ...flags });

it.each<[string, Attachment[], boolean, string | null]>([
  ["a pending transcript while online", [rec(), rec({ voiceTranscriptPending: true })], true, "Transcribing"],
  ["a pending transcript while offline", [rec({ voiceTranscriptPending: true })], false, "Not transcribed yet"],
  ["a failed one", [rec({ voiceTranscriptFailed: true })], true, "Not transcribed"],
  ["pending before failed", [rec({ voiceTranscriptFailed: true }), rec({ voiceTranscriptPending: true })], true, "Transcribing"],
  ["transcribed ones", [rec(), rec()], true, null],
])("%s", (_, recordings, online, status) => {
  vi.spyOn(navigator, "onLine", "get").mockReturnValue(online);
  const { container } = render(<AudioRow recordings={recordings} />);
  expect(container.querySelector(".voice-audio-count")?.textContent).toBe(String(recordings.length));
  expect(container.querySelector(".voice-audio-status")?.textContent ?? null).toBe(status);
});

it("follows the network", () => {
  const onLine = vi.spyOn(navigator, "onLine", "get").mockReturnValue(true);
  const { container } = render(<AudioRow recordings={[rec({ voiceTranscriptPending: true })]} />);
  onLine.mockReturnValue(false);
  act(() => void window.dispatchEvent(new Event("offline")));
  expect(container.querySelector(".voice-audio-status")?.textContent).toBe("Not transcribed yet");
});

it("shows nothing without recordings", () => {
  expect(render(<AudioRow recordings={[]} />).container.innerHTML).toBe("");
});
