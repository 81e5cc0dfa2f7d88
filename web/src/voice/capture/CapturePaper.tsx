// The paper of a capture view: what is heard while recording, what is being saved, the stopped text
// (the note or the transcript) with its marks, or the hint of an empty or failed capture.
import { useEffect, useRef, useState, type ReactNode, type UIEvent } from "react";
import { useT } from "../../kit";
import { VoicePaper } from "../note/VoicePaper";
import { timelineMatchesText } from "../note/timeline";
import type { TimelineSentence } from "../pending/voice-timeline";
import { voiceErrorKey } from "./capture-state";
import type { CaptureSession } from "./use-voice-capture-session";

/** What a save shows until the session is idle again, since the session clears it once saved. */
export interface Snapshot {
  text: string;
  isNote: boolean;
  sentences: TimelineSentence[];
  marks: number[];
  hasAudio: boolean;
  duration: number;
}

/** The text a stopped capture shows and saves: the note in "note" style, else the transcript. */
export const shownText = (s: Pick<CaptureSession, "style" | "note" | "raw">) => (s.style === "note" && s.note ? s.note : s.raw);

export function snapshotOf(s: CaptureSession): Snapshot {
  const text = shownText(s);
  return { text, isNote: text !== s.raw, sentences: s.sentences, marks: s.marks, hasAudio: s.hasAudio, duration: s.duration };
}

/** The snapshot taken when a save begins (or handed in by the caller), kept while "saving" and "saved". */
export function useSaveSnapshot(s: CaptureSession, taken: Snapshot | null = null): Snapshot | null {
  const kept = useRef<Snapshot | null>(null);
  if (s.phase !== "saving" && s.phase !== "saved") kept.current = null;
  else if (!kept.current) kept.current = taken ?? snapshotOf(s);
  return kept.current;
}

export function Paragraphs({ text }: { text: string }) {
  return (
    <>
      {text
        .split(/\n+/)
        .filter((line) => line.trim() !== "")
        .map((line, n) => (
          <p key={n}>{line}</p>
        ))}
    </>
  );
}

const TOAST_MS = 1400;

/** A status line's text that clears itself after 1,400 ms; a newer one replaces it and starts the time again. */
export function useStatusToast(): [string, (text: string) => void] {
  const [text, setText] = useState("");
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [
    text,
    (next) => {
      clearTimeout(timer.current);
      setText(next);
      timer.current = setTimeout(() => setText(""), TOAST_MS);
    },
  ];
}

const STICK_PX = 40;

/** Keeps a recording's paper scrolled to its end while content grows, unless the user scrolled more than 40 px away. */
export function useStickyPaper(recording: boolean) {
  const paper = useRef<HTMLDivElement>(null);
  const stick = useRef(true);
  useEffect(() => {
    const element = paper.current;
    if (element && recording && stick.current) element.scrollTop = element.scrollHeight;
  });
  const onScroll = (e: UIEvent<HTMLDivElement>) => {
    const el = e.currentTarget;
    stick.current = el.scrollHeight - el.scrollTop - el.clientHeight <= STICK_PX;
  };
  return { ref: paper, onScroll };
}

interface PaperProps {
  s: CaptureSession;
  snapshot: Snapshot | null;
  /** In "error", the empty hint below the error text too (the overlay). */
  bothErrorTexts?: boolean;
}

/** The paper's content when no receipt is shown. */
export function CapturePaper({ s, snapshot, bothErrorTexts = false }: PaperProps): ReactNode {
  const t = useT();
  const hint = (key: string) => <p className="voice-capture-hint">{t(key)}</p>;
  const marks = <VoicePaper sentences={[]} marks={s.marks} />;
  if (snapshot) {
    if (snapshot.text.trim() === "") return hint("voice-capture.audio-only-hint");
    if (!snapshot.isNote && timelineMatchesText(snapshot.text, snapshot.sentences))
      return <VoicePaper sentences={snapshot.sentences} marks={snapshot.marks} />;
    return <Paragraphs text={snapshot.text} />;
  }
  if (s.phase === "empty") return hint("voice-capture.empty-hint");
  if (s.phase === "error")
    return (
      <>
        {hint(voiceErrorKey(s.errorCode))}
        {bothErrorTexts && hint("voice-capture.empty-hint")}
      </>
    );
  if (s.phase === "idle" || s.phase === "recording") {
    const heard = s.raw !== "" || s.interim !== "" || s.marks.length > 0 || s.openSentence !== null || s.sentences.length > 0;
    if (!heard) return hint(s.backfilling ? "voice-capture.backfilling" : "voice-edit.listening");
    if (s.sentences.length > 0 || s.openSentence)
      return <VoicePaper sentences={s.sentences} unfinished={s.openSentence ?? undefined} marks={s.marks} />;
    return (
      <>
        <Paragraphs text={s.raw} />
        {s.interim && <p className="voice-capture-interim">{s.interim}</p>}
        {marks}
      </>
    );
  }
  if (s.raw.trim() === "" && s.hasAudio)
    return (
      <>
        {hint("voice-capture.audio-only-hint")}
        {marks}
      </>
    );
  const raw = s.style === "raw";
  if (raw && timelineMatchesText(s.raw, s.sentences)) return <VoicePaper sentences={s.sentences} marks={s.marks} />;
  return (
    <>
      <Paragraphs text={shownText(s)} />
      {raw && marks}
    </>
  );
}
