// @vitest-environment jsdom
// The narrow layout's full-page capture with a scripted recorder, and the tidied note of a capture
// against the service double's streamed polish: the entries open the overlay recording at once
// unless the main window's capture holds a live one, a stop saves and reports the memo, closing
// asks while recording, and a polish that fails leaves the transcript as it was.
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import type { ReactNode } from "react";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle, type VoiceAiScript } from "../../../../tests/service/harness.mjs";
import { aliceTransport } from "../ai/transport.test-support";
import { setInterfaceLanguage } from "../../kit/i18n";
import { openVoiceCapture, registerPane, type PaneController } from "../../notes";
import type { VoiceAiTransport } from "../ai/request";
import type { DictationMemo } from "../pending/save-dictation-memo";
import { scriptedRecorder } from "./capture.test-support";
import { DICTATION_DRAFT_KEY, loadDictationDraft, saveDictationDraft } from "./dictation-draft";
import type { CaptureDeps } from "./use-voice-capture-session";
import { startFromMountedEntry, VoiceCaptureProvider } from "./VoiceCaptureProvider";
import { VoiceCaptureOverlay } from "./VoiceCaptureOverlay";
import { VoiceCaptureOverlayHost } from "./VoiceCaptureOverlayHost";

let service: ServiceHandle;
let transport: VoiceAiTransport;

beforeAll(async () => {
  setInterfaceLanguage("en");
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  transport = await aliceTransport(service);
  globalThis.indexedDB = new IDBFactory();
  localStorage.clear();
  // A window narrower than 768 px.
  vi.stubGlobal("matchMedia", (query: string) => ({
    matches: query.includes("max-width"),
    media: query,
    addEventListener() {},
    removeEventListener() {},
  }));
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});
afterEach(() => {
  cleanup();
  registerPane(null);
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

function captureDeps() {
  const { script, useRecorder } = scriptedRecorder();
  const saved: DictationMemo[] = [];
  const saveMemo = vi.fn(async (input: DictationMemo) => (saved.push(input), `rarid/overlay-${saved.length}`));
  const deps: Partial<CaptureDeps> = { useRecorder, saveMemo, isOnline: () => true, aiTransport: transport };
  return { script, saved, deps };
}

const page = (children: ReactNode) => (
  <QueryClientProvider client={new QueryClient()}>
    <MemoryRouter>{children}</MemoryRouter>
  </QueryClientProvider>
);

/** The main window's capture with the overlay host inside, each with a recorder of its own. */
function mountHost() {
  const desktop = captureDeps();
  const overlay = captureDeps();
  const pane: PaneController = { openVoicePane: vi.fn(), closeVoicePane: vi.fn(), openInPane: vi.fn() };
  registerPane(pane);
  render(
    page(
      <VoiceCaptureProvider deps={desktop.deps}>
        <VoiceCaptureOverlayHost deps={overlay.deps} />
      </VoiceCaptureProvider>,
    ),
  );
  return { desktop, overlay, pane };
}

function mountOverlay() {
  const capture = captureDeps();
  const onClose = vi.fn();
  const onSaved = vi.fn();
  render(page(<VoiceCaptureOverlay autoStart deps={capture.deps} onClose={onClose} onSaved={onSaved} />));
  return { ...capture, onClose, onSaved };
}

const button = (name: string) => screen.getByRole("button", { name });
const overlayDialog = () => screen.queryByRole("dialog", { name: "Voice note" });
const stateIs = (label: string) => vi.waitFor(() => expect(screen.getByText(label, { selector: ".voice-capture-state" })).toBeTruthy());

describe("voice capture overlay", () => {
  it("opens from the narrow entry recording at once, saves at the stop and hands the memo to the narrow editor", async () => {
    const { overlay, pane } = mountHost();
    const editor = vi.fn();
    window.addEventListener("open-mobile-editor", editor);
    await act(async () => expect(startFromMountedEntry()).toBe(true));
    await stateIs("Recording");
    expect(pane.openVoicePane).not.toHaveBeenCalled();
    expect(overlay.script.starts).toBe(1);
    expect(document.body.style.overflow).toBe("hidden");
    act(() => fireEvent.click(button("Mark")));
    expect(screen.getByRole("status").textContent).toBe("Marked 0:01");

    overlay.script.text = "Call the printer about the proofs.";
    await act(async () => fireEvent.click(button("Stop recording")));
    await vi.waitFor(() => expect(editor).toHaveBeenCalledTimes(1));
    expect((editor.mock.calls[0]?.[0] as CustomEvent).detail).toEqual({ name: "rarid/overlay-1", passive: true, voiceEditable: true });
    expect(overlay.saved).toMatchObject([{ text: "Call the printer about the proofs.", files: [{ voiceMarks: [1.25] }] }]);
    expect(overlayDialog()).toBeNull();
    expect(document.body.style.overflow).toBe("");
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
    window.removeEventListener("open-mobile-editor", editor);
  });

  it("leads to the main window's capture instead while that one holds a draft, so one capture never sits in two sessions", async () => {
    saveDictationDraft({ raw: "Words from before", note: null, style: "raw", duration: 4, marks: [], timeline: "" });
    const { overlay, pane } = mountHost();
    act(() => openVoiceCapture("deep-link"));
    expect(pane.openVoicePane).toHaveBeenCalledTimes(1);
    expect(overlayDialog()).toBeNull();
    expect(overlay.script.starts).toBe(0);
  });

  it("asks before closing while recording, on Back as on Escape; Discard leaves and drops the draft", async () => {
    const { script, onClose } = mountOverlay();
    await stateIs("Recording");
    act(() => script.options.onInterimText?.("half a thought"));
    expect(loadDictationDraft()?.raw).toBe("half a thought");

    await act(async () => history.back());
    const question = await screen.findByRole("dialog", { name: "Recording in progress" });
    expect(document.activeElement?.textContent).toBe("Keep recording");
    act(() => fireEvent.click(button("Keep recording")));
    expect(screen.queryByRole("dialog", { name: "Recording in progress" })).toBeNull();

    act(() => void fireEvent.keyDown(window, { key: "Escape" }));
    await screen.findByRole("dialog", { name: "Recording in progress" });
    expect(question).toBeTruthy();
    act(() => fireEvent.click(button("Discard")));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
  });

  it("closes without asking when nothing was caught, and offers to start again", async () => {
    const { script, onClose } = mountOverlay();
    await stateIs("Recording");
    script.audio = false;
    await act(async () => fireEvent.click(button("Stop recording")));
    await screen.findByText("Didn't catch that. Tap the record button and try again.");
    expect((button("Start recording") as HTMLButtonElement).disabled).toBe(false);
    act(() => fireEvent.click(button("Close")));
    expect(onClose).toHaveBeenCalledTimes(1);
    expect(screen.queryByRole("dialog", { name: "This voice note isn't saved yet" })).toBeNull();
  });
});

describe("the tidied note of a capture", () => {
  const RAW = "met anna about the launch we move it to friday";

  /** The overlay on a draft from last time, which waits for the user. */
  const mountDraft = () => {
    saveDictationDraft({ raw: RAW, note: null, style: "raw", duration: 9, marks: [2], timeline: "" });
    return mountOverlay();
  };
  const chooseNote = () => act(async () => fireEvent.click(screen.getByRole("button", { name: "Note", pressed: false })));

  it("tidies the transcript into a note, keeps it in the draft and saves it marked as written by AI", async () => {
    await service.voiceAi({ done: { title: "", note: "  Launch moves to Friday.  ", inferredTags: [], inferredTodos: [] } });
    const { saved, script } = mountDraft();
    await screen.findByTestId("voice-receipt");
    await chooseNote();
    await vi.waitFor(() => expect(screen.getByTestId("voice-receipt").textContent).toContain("Launch moves to Friday."));
    expect(screen.getByRole("button", { name: "Note" }).getAttribute("aria-pressed")).toBe("true");
    expect(loadDictationDraft()).toMatchObject({ raw: RAW, note: "Launch moves to Friday.", style: "note" });
    const { requests } = await service.voiceAiLog();
    expect(requests).toEqual([{ path: "/api/v1/ai/voice/polish", body: { text: RAW } }]);

    act(() => fireEvent.click(button("Transcript")));
    expect(screen.getByTestId("voice-receipt").textContent).toContain(RAW);
    act(() => fireEvent.click(button("Note")));
    await act(async () => fireEvent.click(button("Save")));
    await vi.waitFor(() => expect(saved).toHaveLength(1));
    expect(saved[0]?.text).toBe("---\nai: generated\n---\n\nLaunch moves to Friday.");
    expect(script.starts).toBe(0);
  });

  it("a save while the polish runs stores the transcript and abandons the polish", async () => {
    await service.voiceAi({ polishDelayMs: 30_000 });
    const { saved } = mountDraft();
    await screen.findByTestId("voice-receipt");
    await chooseNote();
    await screen.findByText("Tidying up…");
    await act(async () => fireEvent.click(button("Save")));
    await vi.waitFor(() => expect(saved.map((m) => m.text)).toEqual([RAW]));
    expect(localStorage.getItem(DICTATION_DRAFT_KEY)).toBeNull();
  });

  it.each<[string, VoiceAiScript]>([
    ["the stream breaks off", { polishMode: "broken" }],
    ["the stream ends without a note", { polishMode: "no-done" }],
    ["the service reports an error", { polishMode: "error-event" }],
    ["the note is blank", { done: { title: "", note: "   " } }],
    ["the service refuses the text", { polishError: { status: 400, code: "text_too_long" } }],
  ])("when %s, the polish fails and the transcript stays as it was", async (_, script) => {
    await service.voiceAi(script);
    const { saved } = mountDraft();
    await screen.findByTestId("voice-receipt");
    await chooseNote();
    await screen.findByText("Tidy failed; transcript untouched");
    expect(screen.getByTestId("voice-receipt").textContent).toContain(RAW);
    expect(loadDictationDraft()).toMatchObject({ raw: RAW, note: null, style: "raw" });
    await act(async () => fireEvent.click(button("Save")));
    await vi.waitFor(() => expect(saved.map((m) => m.text)).toEqual([RAW]));
  });
});
