// The voice-edit controller of one composer: routes an utterance to a local replacement, the
// service's interpreter or a dictation, writes the change into the composer's text, and tidies a
// dictation with the voice polish, keeping the region it wrote so a later rewrite never lands on
// text the user changed.
import { markAiGenerated } from "../../notes";
import { dictationText, formatDictationDraft, polishTranscript, type PolishResult, type PolishStyle } from "../ai/polish";
import type { RecordedAudio } from "../recorded-audio";
import type { TranscriptMeta } from "../recorder-state";
import { requestVoiceEdit, VoiceEditRequestError } from "./edit-request";
import {
  applyVoiceEditOp,
  findLooseMatches,
  matchFailureReason,
  parseLocalReplaceCommand,
  replaceRanges,
  singleDiff,
  type VoiceEditOp,
} from "./ops";

export type VoiceEditPhase = "idle" | "recording" | "transcribing" | "resolving" | "applied" | "noop" | "stale" | "unresolved" | "error";

export interface AppliedDiff {
  from: number;
  to: number;
  removed: string;
}

export interface DictationState {
  raw: string;
  result: PolishResult | null;
  polishing: boolean;
  style: PolishStyle;
}

export interface VoiceEditState {
  phase: VoiceEditPhase;
  op: VoiceEditOp | null;
  appliedDiffs: AppliedDiff[];
  unresolvedReason: string;
  errorCode: string;
  liveTranscript: string;
  dictation: DictationState | null;
  audioSaved: boolean;
}

export interface VoiceEditHost {
  getContent(): string;
  setContent(content: string): void;
  currentPinned: boolean;
  onTogglePin(value: boolean): Promise<void>;
  selectRange(range: { start: number; end: number }): void;
  clearSelection(): void;
  noteKey: string;
  addLocalFile(file: File, options: { voiceTranscript?: string; pendingTranscript?: boolean; voiceDurationSeconds?: number }): void;
}

export interface VoiceEditDeps {
  polish(text: string, signal: AbortSignal): Promise<PolishResult>;
  requestEdit(content: string, instruction: string, signal: AbortSignal): Promise<VoiceEditOp>;
  storage?: Pick<Storage, "getItem" | "setItem">;
}

export const STYLE_KEY = "lumbrel.voicePolish.style";
const MAX_LOCAL_CODE_POINTS = 500;
const NOTHING_HEARD = "没听到要记的内容";

const initialState = (): VoiceEditState => ({
  phase: "idle",
  op: null,
  appliedDiffs: [],
  unresolvedReason: "",
  errorCode: "",
  liveTranscript: "",
  dictation: null,
  audioSaved: false,
});

/** Empty, or only a first line of "#" marks. */
export function isEmptyMemo(content: string): boolean {
  const lines = content.split("\n");
  if (/^#+\s*$/.test(lines[0] ?? "")) lines.shift();
  return lines.join("\n").trim() === "";
}

const isAbort = (failure: unknown) => failure instanceof DOMException && failure.name === "AbortError";

export const defaultVoiceEditDeps: VoiceEditDeps = {
  polish: (text, signal) => polishTranscript(text, signal),
  requestEdit: (content, instruction, signal) => requestVoiceEdit(content, instruction, signal),
};

export class VoiceEditController {
  state: VoiceEditState = initialState();
  private listeners = new Set<() => void>();
  private region: { start: number; text: string; standalone: boolean } | null = null;
  private delivery: "pending" | "delivered" | "discarded" = "discarded";
  private recording: RecordedAudio | null = null;
  private lastInterim = "";
  private request: AbortController | null = null;
  private polishing: AbortController | null = null;

  constructor(
    private host: () => VoiceEditHost,
    private deps: VoiceEditDeps = defaultVoiceEditDeps,
  ) {}

  subscribe(listener: () => void): () => void {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  private set(patch: Partial<VoiceEditState>) {
    this.state = { ...this.state, ...patch };
    this.listeners.forEach((l) => l());
  }

  private style(): PolishStyle {
    return this.storage()?.getItem(STYLE_KEY) === "verbatim" ? "verbatim" : "note";
  }

  private storage() {
    if (this.deps.storage) return this.deps.storage;
    try {
      return window.localStorage;
    } catch {
      return undefined;
    }
  }

  /** Clears everything of the last utterance and enters `recording`. */
  begin(): void {
    this.reset();
    this.delivery = "pending";
    this.lastInterim = "";
    this.set({ phase: "recording" });
  }

  private reset() {
    this.polishing?.abort();
    this.polishing = null;
    this.region = null;
    this.releaseRecording();
    this.state = { ...initialState(), phase: this.state.phase };
  }

  private releaseRecording() {
    if (this.recording) URL.revokeObjectURL(this.recording.previewUrl);
    this.recording = null;
  }

  stopping(): void {
    this.set({ phase: "transcribing" });
  }

  /** After the recorder's stop: without a transcript meanwhile, nothing could be told. */
  stopped(): void {
    if (this.delivery === "pending") this.set({ phase: "unresolved", unresolvedReason: "" });
  }

  discard(): void {
    this.delivery = "discarded";
    this.request?.abort();
    this.request = null;
    this.reset();
    this.set({ phase: "idle" });
    this.host().clearSelection();
  }

  interim(text: string): void {
    this.lastInterim = text;
    this.set({ liveTranscript: text });
  }

  audio(recorded: RecordedAudio): void {
    this.releaseRecording();
    this.recording = recorded;
  }

  recorderError(): void {
    if (this.delivery === "discarded") return;
    this.delivery = "delivered";
    this.set({ phase: "error", errorCode: "record_failed" });
  }

  async transcript(text: string, meta: TranscriptMeta): Promise<void> {
    if (this.delivery === "discarded") return this.releaseRecording();
    this.delivery = "delivered";
    const utterance = text.trim() || this.lastInterim.trim();
    if (!utterance) {
      if (meta.transcribeFailed && this.recording) {
        this.keepRecording({ pendingTranscript: true });
        this.set({ audioSaved: true, phase: "applied" });
      } else {
        this.releaseRecording();
        this.set({ phase: "unresolved", unresolvedReason: "" });
      }
      return;
    }
    this.set({ liveTranscript: utterance });
    await this.route(utterance);
    this.releaseRecording();
  }

  private keepRecording(options: { voiceTranscript?: string; pendingTranscript?: boolean }) {
    const recorded = this.recording;
    if (!recorded) return;
    this.recording = null;
    URL.revokeObjectURL(recorded.previewUrl);
    this.host().addLocalFile(recorded.file, { ...options, voiceDurationSeconds: recorded.voiceDurationSeconds });
  }

  /** Sets the composer's text (through the AI mark when `marked`); answers the characters the mark added in front. */
  private write(content: string, marked: boolean): number {
    const { content: next, delta } = marked ? markAiGenerated(content) : { content, delta: 0 };
    this.host().setContent(next);
    return delta;
  }

  async route(utterance: string): Promise<void> {
    const content = this.host().getContent();
    if (isEmptyMemo(content) || [...utterance.trim()].length > MAX_LOCAL_CODE_POINTS) {
      this.dictate(utterance, utterance, [], []);
      return;
    }
    const local = parseLocalReplaceCommand(utterance);
    if (local && findLooseMatches(content, local.target).ok) {
      this.handle({ op: "replace_text", ...local }, content, utterance);
      return;
    }
    this.set({ phase: "resolving" });
    this.request?.abort();
    const request = new AbortController();
    this.request = request;
    try {
      const op = await this.deps.requestEdit(content, utterance, request.signal);
      if (this.request !== request) return;
      this.request = null;
      this.set({ op });
      await this.handle(op, content, utterance);
    } catch (failure) {
      if (this.request !== request) return;
      this.request = null;
      if (isAbort(failure) || request.signal.aborted) return this.set({ phase: "idle" });
      const code = failure instanceof VoiceEditRequestError ? failure.code : "ai_upstream";
      if (code === "network" && this.dictate(utterance, utterance, [], [])) return;
      this.set({ phase: "error", errorCode: code });
    }
  }

  private async handle(op: VoiceEditOp, sent: string, utterance: string): Promise<void> {
    const unresolved = (reason: string) => this.set({ phase: "unresolved", unresolvedReason: reason });
    switch (op.op) {
      case "unresolved":
        this.dictate(utterance, utterance, [], []);
        return;
      case "toggle_pin": {
        const value = op.value === true;
        if (value === this.host().currentPinned) return this.set({ phase: "noop" });
        try {
          await this.host().onTogglePin(value);
          this.set({ phase: "applied" });
        } catch {
          this.set({ phase: "error", errorCode: "pin_failed" });
        }
        return;
      }
      case "rewrite":
        if (this.host().getContent() !== sent) return this.set({ phase: "stale" });
        this.write(typeof op.content === "string" ? op.content : "", true);
        return this.set({ phase: "applied" });
      case "replace_text": {
        const target = typeof op.target === "string" ? op.target : "";
        const replacement = typeof op.replacement === "string" ? op.replacement : "";
        const found = findLooseMatches(sent, target);
        if (!found.ok) return unresolved(matchFailureReason(found.reason));
        const current = this.host().getContent();
        const again = findLooseMatches(current, target);
        const same =
          again.ok &&
          again.ranges.length === found.ranges.length &&
          again.ranges.every((r, i) => r.start === found.ranges[i].start && r.end === found.ranges[i].end);
        if (!same) return unresolved("笔记内容变了，要改的那处对不上了，请重新说一次");
        const replaced = replaceRanges(current, found.ranges, replacement);
        if (!replaced.ok) return unresolved(replaced.reason);
        const delta = this.write(replaced.content, true);
        const diffs = replaced.newRanges.map((r, i) => ({
          from: r.start + delta,
          to: r.end + delta,
          removed: current.slice(found.ranges[i].start, found.ranges[i].end),
        }));
        this.host().selectRange({ start: diffs[0].from, end: diffs[0].to });
        return this.set({ phase: "applied", appliedDiffs: diffs });
      }
      case "dictate": {
        const list = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);
        const ok = this.dictate(utterance, typeof op.text === "string" ? op.text : "", list(op.todos), list(op.tags));
        if (!ok) unresolved(NOTHING_HEARD);
        return;
      }
      default: {
        const current = this.host().getContent();
        const result = applyVoiceEditOp(current, op);
        if (!result.ok) return unresolved(result.reason);
        const delta = this.write(result.content, true);
        const diff = singleDiff(current, result.content, delta);
        this.set({ phase: "applied", appliedDiffs: diff ? [diff] : [] });
      }
    }
  }

  /** Writes the text down after the memo and starts its polish; false when there is nothing to write. */
  private dictate(transcript: string, text: string, todos: string[], tags: string[]): boolean {
    const content = this.host().getContent();
    const empty = isEmptyMemo(content);
    const note = text.trim();
    if (!note) return false;
    const block = formatDictationDraft({ title: "", note, tags: empty ? tags : [], todos });
    const blank = content.trim() === "";
    const delta = this.write(blank ? block : `${content}\n\n${block}`, todos.length > 0 || (empty && tags.length > 0));
    const start = (blank ? 0 : content.length + 2) + delta;
    this.region = { start, text: block, standalone: empty };
    this.keepRecording({ voiceTranscript: transcript });
    const style = this.style();
    this.set({
      phase: "applied",
      appliedDiffs: [{ from: start, to: start + block.length, removed: "" }],
      dictation: { raw: transcript, result: null, polishing: true, style },
    });
    this.polish(transcript);
    return true;
  }

  private polish(transcript: string) {
    this.polishing?.abort();
    const run = new AbortController();
    this.polishing = run;
    void this.deps
      .polish(transcript, run.signal)
      .catch((): PolishResult => ({ raw: transcript.trim(), draft: null }))
      .then((result) => {
        if (this.polishing !== run || run.signal.aborted || !this.state.dictation) return;
        this.polishing = null;
        const dictation = { ...this.state.dictation, result, polishing: false };
        this.set({ dictation });
        if (result.draft)
          this.rewriteRegion(dictationText(result, dictation.style, this.region?.standalone ?? false), dictation.style !== "verbatim");
      });
  }

  /** Replaces the dictation region, unless the user changed it: then the dictation is forgotten. */
  private rewriteRegion(text: string, marked: boolean): void {
    const region = this.region;
    if (!region) return;
    const current = this.host().getContent();
    if (current.slice(region.start, region.start + region.text.length) !== region.text) {
      this.region = null;
      this.set({ dictation: null });
      return;
    }
    const delta = this.write(current.slice(0, region.start) + text + current.slice(region.start + region.text.length), marked);
    region.start += delta;
    region.text = text;
    this.set({ appliedDiffs: [{ from: region.start, to: region.start + text.length, removed: "" }] });
  }

  setStyle(style: PolishStyle): void {
    try {
      this.storage()?.setItem(STYLE_KEY, style);
    } catch {
      // storage unavailable: the choice lasts this dictation
    }
    const dictation = this.state.dictation;
    if (!dictation) return;
    this.set({ dictation: { ...dictation, style } });
    if (dictation.result && this.region)
      this.rewriteRegion(dictationText(dictation.result, style, this.region.standalone), !!dictation.result.draft && style !== "verbatim");
  }
}
