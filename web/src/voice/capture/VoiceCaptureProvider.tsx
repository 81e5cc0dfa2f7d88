// The main window's one voice capture: its session lives as long as the page, is saved as soon as a
// recording stops, and opens the new memo in the side pane. Other windows get no session.
import { useQueryClient } from "@tanstack/react-query";
import { createContext, useContext, useEffect, useMemo, useRef, type ReactNode } from "react";
import { currentWindowLabel } from "../../frame/native";
import { isMobileLayout, showToast, useT } from "../../kit";
import { memoKeys, openVoiceCapture, paneController, requestScrollToMemo } from "../../notes";
import { clockText } from "./capture-text";
import { useAutoSave } from "./use-auto-save";
import { useCaptureOptions } from "./use-capture-options";
import { useVoiceCaptureSession, type CaptureDeps, type CaptureSession } from "./use-voice-capture-session";

export interface VoiceCaptureEntry {
  startFromEntry(): boolean;
  openVoicePane(): void;
}

export type LiveVoiceCapture = CaptureSession & { hasLiveCard: boolean };

const EntryContext = createContext<VoiceCaptureEntry | null>(null);
const LiveContext = createContext<LiveVoiceCapture | null>(null);

export const useVoiceCaptureEntry = () => useContext(EntryContext);
export const useLiveVoiceCapture = () => useContext(LiveContext);

/** The marker on the pane's root: while it is on screen, the pane handles the keys. */
export const PANE_TEST_ID = "voice-capture-pane";

// The entry of the mounted provider, for the memo screens' slot.
let mountedEntry: VoiceCaptureEntry | null = null;
export const startFromMountedEntry = () => mountedEntry?.startFromEntry() ?? false;

const isTyping = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function VoiceCaptureProvider({ children, deps }: { children: ReactNode; deps?: Partial<CaptureDeps> }) {
  const label = currentWindowLabel();
  if (label !== undefined && label !== "main") return <>{children}</>;
  return <MainWindowCapture deps={deps}>{children}</MainWindowCapture>;
}

function MainWindowCapture({ children, deps }: { children: ReactNode; deps?: Partial<CaptureDeps> }) {
  const t = useT();
  const queryClient = useQueryClient();
  const session = useVoiceCaptureSession(useCaptureOptions(deps));
  const latest = useRef(session);
  latest.current = session;
  useAutoSave(session, () => void latest.current.save());

  // Once per save: the lists refresh and the new memo opens beside them.
  const shownMemo = useRef<string | null>(null);
  useEffect(() => {
    const name = session.phase === "saved" ? session.memoName : null;
    if (!name || shownMemo.current === name) return;
    shownMemo.current = name;
    void queryClient.invalidateQueries({ queryKey: memoKeys.lists() });
    paneController()?.openInPane(name, undefined, { clearFilters: true });
    requestScrollToMemo(name);
  }, [session.phase, session.memoName, queryClient]);

  const entry = useMemo<VoiceCaptureEntry>(
    () => ({
      openVoicePane: () => paneController()?.openVoicePane(),
      startFromEntry: () => {
        // The narrow layout captures in its full-page overlay instead.
        if (isMobileLayout()) return (openVoiceCapture("sheet"), true);
        const pane = paneController();
        if (!pane) return false;
        pane.openVoicePane();
        const s = latest.current;
        const saved = s.phase === "saved";
        if (saved) s.discard();
        if (saved || s.phase === "idle") void s.start();
        return true;
      },
    }),
    [],
  );

  useEffect(() => {
    mountedEntry = entry;
    return () => {
      if (mountedEntry === entry) mountedEntry = null;
      latest.current.dispose();
    };
  }, [entry]);

  // While the pane is not on screen: P pauses or resumes, M marks.
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const s = latest.current;
      if (s.phase !== "recording" || event.ctrlKey || event.altKey || event.metaKey || isTyping(event.target)) return;
      if (document.querySelector(`[data-testid="${PANE_TEST_ID}"]`)) return;
      const key = event.key.toLowerCase();
      if (key === "p") (s.isPaused ? s.resume : s.pause)();
      else if (key === "m" && !s.isPaused) {
        s.addMarks([s.roundDuration]);
        showToast(t("voice-capture.marked-toast", { time: clockText(s.roundDuration) }));
      }
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [t]);

  const live = useMemo<LiveVoiceCapture>(
    () => ({
      ...session,
      discard: () => {
        session.discard();
        paneController()?.closeVoicePane();
      },
      hasLiveCard: session.restored || (session.phase !== "idle" && session.phase !== "saved"),
    }),
    [session],
  );

  return (
    <EntryContext.Provider value={entry}>
      <LiveContext.Provider value={live}>{children}</LiveContext.Provider>
    </EntryContext.Provider>
  );
}
