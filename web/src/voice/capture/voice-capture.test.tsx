// @vitest-environment jsdom
// The voice capture with a scripted recorder: what a stop saves, what an offline stop keeps, what a
// reload brings back, and the pane's states and keys.
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { registerPane, type PaneController } from "../../notes";
import { loadPendingRecordingSegments, savePendingRecordingSegment } from "../pending/pending-recordings-store";
import type { DictationMemo } from "../pending/save-dictation-memo";
import { DICTATION_DRAFT_KEY, saveDictationDraft } from "./dictation-draft";
import { scriptedRecorder } from "./capture.test-support";
import type { CaptureDeps } from "./use-voice-capture-session";
import { startFromMountedEntry, VoiceCaptureProvider } from "./VoiceCaptureProvider";
import { VoiceCapturePane } from "./VoiceCapturePane";
import { VoiceLiveCard } from "./VoiceLiveCard";

function setUp({ online = true, save }: { online?: boolean; save?: (input: DictationMemo) => Promise<string> } = {}) {
  const { script, useRecorder } = scriptedRecorder();
  const saved: DictationMemo[] = [];
  const saveMemo = vi.fn(save ?? (async (input: DictationMemo) => (saved.push(input), "rarid/new")));
  const deps: Partial<CaptureDeps> = { useRecorder, saveMemo, isOnline: () => online };
  const pane: PaneController = { openVoicePane: vi.fn(), closeVoicePane: vi.fn(), openInPane: vi.fn() };
  registerPane(pane);
  const client = new QueryClient();
  const page = (children: ReactNode) => (
    <QueryClientProvider client={client}>
      <MemoryRouter initialEntries={["/?voice=1"]}>
        <VoiceCaptureProvider deps={deps}>{children}</VoiceCaptureProvider>
      </MemoryRouter>
    </QueryClientProvider>
  );
  const view = render(
    page(
      <>
        <VoiceLiveCard />
        <VoiceCapturePane />
      </>,
    ),
  );
  return { script, saved, saveMemo, pane, view };
}

const button = (name: string) => screen.getByRole("button", { name });
const phaseIs = (label: string) => vi.waitFor(() => expect(screen.getByText(label, { selector: ".voice-capture-state" })).toBeTruthy());
const startCapture = async () => {
  await act(async () => void startFromMountedEntry());
  await phaseIs("Recording");
};
const stopCapture = () => act(async () => fireEvent.click(button("Stop recording")));

beforeAll(() => setInterfaceLanguage("en"));
beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  registerPane(null);
  vi.restoreAllMocks();
});

describe("voice capture", () => {
  it("without a workspace pane the entry does not start a capture", () => {
    expect(startFromMountedEntry()).toBe(false);
  });

  it("saves a stopped recording with text as a new memo at once and opens it beside the list", async () => {
    const { script, saved, pane } = setUp();
    await startCapture();
    expect(pane.openVoicePane).toHaveBeenCalled();
    expect(screen.getByText("Recording", { selector: ".voice-capture-state" })).toBeTruthy();
    act(() => {
      script.options.onSentence?.("First thought.", true);
      script.options.onSentence?.("Second", false);
    });
    expect(screen.getByText("Second", { selector: ".voice-capture-paper span" }).className).toContain("voice-sentence-unfinished");
    act(() => fireEvent.click(button("Mark")));
    expect(screen.getByRole("status").textContent).toBe("Marked 0:01");
    script.text = "First thought. Second one.";
    await stopCapture();
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    const [memo] = saved;
    expect(memo).toMatchObject({ text: "First thought. Second one.", visibility: "PRIVATE" });
    expect(memo?.files).toMatchObject([{ voiceTranscript: "First thought. Second one.", voiceMarks: [1.25], voiceDurationSeconds: 3 }]);
    expect(memo?.files[0]?.pendingTranscript).toBeUndefined();
    await vi.waitFor(() => expect(pane.openInPane).toHaveBeenCalledWith("rarid/new", undefined, { clearFilters: true }));
    expect(screen.getByText("Saved", { selector: ".voice-capture-state" })).toBeTruthy();
    expect(screen.getByText("First thought. Second one.")).toBeTruthy();
    expect(screen.queryByTestId("voice-live-card")).toBeNull();
    await vi.waitFor(async () => expect(await loadPendingRecordingSegments(DICTATION_DRAFT_KEY)).toEqual([]));
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
  });

  it("offline, keeps the recording marked for transcription and the draft until a save succeeds", async () => {
    let refuse = true;
    const { saveMemo } = setUp({
      online: false,
      save: async () => {
        if (refuse) throw new Error("local save: disk full");
        return "rarid/local";
      },
    });
    await startCapture();
    await stopCapture();
    await vi.waitFor(() => expect(saveMemo).toHaveBeenCalledTimes(1));
    expect(saveMemo.mock.calls[0]?.[0].files).toMatchObject([{ pendingTranscript: true, voiceDurationSeconds: 3 }]);
    await screen.findByText("Couldn't save");
    expect(screen.getByTestId("voice-live-card").textContent).toContain("Not saved");
    const kept = await loadPendingRecordingSegments(DICTATION_DRAFT_KEY);
    expect(kept).toMatchObject([{ pendingTranscript: true, type: "audio/wav", voiceDurationSeconds: 3 }]);

    refuse = false;
    await act(async () => fireEvent.click(button("Retry")));
    await vi.waitFor(() => expect(saveMemo).toHaveBeenCalledTimes(2));
    // The retry is the same capture: the same id names the memo.
    expect(saveMemo.mock.calls[1]?.[0].memoId).toBe(saveMemo.mock.calls[0]?.[0].memoId);
    await vi.waitFor(async () => expect(await loadPendingRecordingSegments(DICTATION_DRAFT_KEY)).toEqual([]));
  });

  it("brings back a capture from the last page as a restored draft that waits for the user", async () => {
    saveDictationDraft({ raw: "Left over words", note: null, style: "raw", duration: 75, marks: [3, 61], timeline: "" });
    await savePendingRecordingSegment(DICTATION_DRAFT_KEY, {
      name: "voice-old.wav",
      type: "audio/wav",
      blob: new Blob([new Uint8Array(5000)]),
      pendingTranscript: true,
      voiceDurationSeconds: 75,
    });
    const { saved, saveMemo } = setUp();
    const receipt = await screen.findByTestId("voice-receipt");
    expect(receipt.textContent).toContain("An unsaved voice note from last time");
    expect(receipt.textContent).toContain("1:15 · 2 marks");
    expect(receipt.textContent).toContain("Mark 1 0:03");
    expect(receipt.textContent).toContain("Mark 2 1:01");
    expect(screen.getByTestId("voice-live-card").textContent).toContain("Draft");
    expect(saveMemo).not.toHaveBeenCalled();
    await act(async () => fireEvent.click(button("Save")));
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0]).toMatchObject({
      text: "Left over words",
      files: [{ pendingTranscript: true, voiceMarks: [3, 61], voiceDurationSeconds: 75 }],
    });
  });

  it("asks before closing while recording; Stop and save stops and then saves", async () => {
    const { script, saved } = setUp();
    await startCapture();
    act(() => void fireEvent.keyDown(window, { key: "Escape" }));
    expect(screen.getByRole("alertdialog").textContent).toContain("Recording in progress");
    expect(document.activeElement?.textContent).toBe("Keep recording");
    act(() => void fireEvent.click(button("Keep recording")));
    expect(screen.queryByRole("alertdialog")).toBeNull();
    act(() => void fireEvent.keyDown(window, { key: "Escape" }));
    script.text = "Said something.";
    await act(async () => fireEvent.click(button("Stop and save")));
    await vi.waitFor(() => expect(saved.map((m) => m.text)).toEqual(["Said something."]));
  });

  it("pauses with P, marks nothing while paused, and stops with Space only outside a text field", async () => {
    const { script } = setUp();
    await startCapture();
    act(() => void fireEvent.keyDown(window, { key: "p" }));
    expect(button("Resume recording")).toBeTruthy();
    expect((button("Mark") as HTMLButtonElement).disabled).toBe(true);
    expect(screen.getByTestId("voice-capture-elapsed").className).toContain("is-paused");
    const field = document.body.appendChild(document.createElement("input"));
    act(() => void fireEvent.keyDown(field, { key: " " }));
    expect(screen.getByText("Paused", { selector: ".voice-capture-state" })).toBeTruthy();
    script.text = "";
    script.audio = false;
    await act(async () => void fireEvent.keyDown(window, { key: " " }));
    expect(await screen.findByText("Didn't catch that. Tap the record button and try again.")).toBeTruthy();
    expect(screen.getByTestId("voice-live-card").textContent).toContain("Didn't catch that");
    field.remove();
  });

  it("shows the recorder's failure and starts again from there", async () => {
    const { script } = setUp();
    await startCapture();
    act(() => script.options.onError?.(new Error("Microphone permission denied")));
    expect(screen.getByText("Microphone permission denied. Please allow access in system settings.")).toBeTruthy();
    await act(async () => fireEvent.click(button("Start recording")));
    expect(script.starts).toBe(2);
  });
});
