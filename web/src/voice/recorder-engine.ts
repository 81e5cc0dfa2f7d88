// One recorder's work, outside React: the audio file, the live transcription over the service's
// socket with its segment and browser fallbacks, pause and interruption, and the choice of the
// transcript at the stop. Every start, stop and cancel advances a generation, and a late result of
// an older one is dropped.
import { isInShell } from "../frame/native";
import { aiClient, type TranscribeOptions } from "../frame/service/ai-client";
import { API_BASE_URL, forceRefreshAccessToken, getAccessToken, isTokenExpiring } from "../frame/service/session";
import { AudioRecorder } from "./audio-recorder";
import { settleTranscript } from "./audio-level";
import { BrowserSpeechRecognizer, type SpeechResult } from "./browser-speech";
import { PCM_RATE, encodePcm16, encodeWav } from "./pcm";
import { PcmTapBase } from "./pcm-tap";
import { RealtimeSttClient, redactToken, type SttMessage } from "./realtime-stt-client";
import { MIN_AUDIO_BYTES, recordedAudio, type RecordedAudio } from "./recorded-audio";
import { INITIAL_STATE, type RecorderState, type VoiceRecorderOptions } from "./recorder-state";
import { isBeepTranscript, isKnownHallucination, needsBatchTranscription } from "./transcript-filters";

/** A final batch request that hangs is given up after this long, like any other failure. */
export const FINAL_TRANSCRIBE_TIMEOUT_MS = 120_000;
const SEGMENT_TIMEOUT_MS = 30_000;
const SEGMENT_INTERVAL_MS = 4000;
const MAX_SEGMENTS = 90;
const MAX_SEGMENT_FAILURES = 4;
const CONTEXT_CHARS = 200;
const TICK_MS = 500;

export interface EngineDeps {
  transcribe: (file: File, options: TranscribeOptions) => Promise<string>;
  socketUrl: () => Promise<string>;
  inShell: () => boolean;
  online: () => boolean;
}

/** "/api/v1/ai/stt/realtime" on the service, "ws:" or "wss:", with the access token when signed in. */
export async function realtimeUrl(base: string = API_BASE_URL): Promise<string> {
  if (getAccessToken() && isTokenExpiring()) await forceRefreshAccessToken().catch(() => {});
  const url = new URL("/api/v1/ai/stt/realtime", base);
  url.protocol = url.protocol === "https:" ? "wss:" : "ws:";
  const token = getAccessToken();
  if (token) url.searchParams.set("access_token", token);
  return url.href;
}

const defaultDeps: EngineDeps = {
  transcribe: (file, options) => aiClient.transcribeAudio(file, options),
  socketUrl: () => realtimeUrl(),
  inShell: isInShell,
  online: () => navigator.onLine !== false,
};

const asError = (error: unknown, fallback: string) => (error instanceof Error ? error : new Error(fallback));

export class RecorderEngine {
  state: RecorderState = INITIAL_STATE;
  private generation = 0;
  private recorder: AudioRecorder | undefined;
  private client: RealtimeSttClient | undefined;
  private liveTap: PcmTapBase | undefined;
  private segmentTap: PcmTapBase | undefined;
  private browser: BrowserSpeechRecognizer | undefined;
  private tick: ReturnType<typeof setInterval> | undefined;
  private session = "";
  private committed = "";
  private interim = "";
  private segments = new Map<number, string>();
  private segmentSeq = 0;
  private segmentFailures = 0;
  private segmentSkips = 0;
  private segmentsInFlight = 0;
  private context = "";
  private live = { gotReady: false, gotPartial: false, gotDone: false, doneText: "" };
  private heardSpeech = false;
  private fallbackStarted = false;

  constructor(
    private readonly options: () => VoiceRecorderOptions,
    private readonly publish: (state: RecorderState) => void,
    private readonly deps: EngineDeps = defaultDeps,
  ) {}

  get mediaStream(): MediaStream | null {
    return this.recorder?.getMediaStream() ?? null;
  }

  canResume(): boolean {
    return this.recorder?.isTrackLive() ?? false;
  }

  async start(): Promise<void> {
    if (typeof navigator === "undefined" || !navigator.mediaDevices || !new AudioRecorder().isSupported()) {
      this.options().onError?.(new Error("Voice recording is not supported in this browser"));
      return;
    }
    const g = ++this.generation;
    this.set({ ...INITIAL_STATE, isRecording: true });
    this.clearRecording();
    try {
      const recorder = new AudioRecorder();
      recorder.onInterrupt = () => this.interrupt();
      this.recorder = recorder;
      await recorder.start();
      if (g !== this.generation) return;
      try {
        localStorage.setItem("quilvane_mic_granted", String(Date.now()));
      } catch {
        // Storage failures are ignored.
      }
      this.session = crypto.randomUUID();
      const stream = recorder.getMediaStream();
      const connected = stream ? await this.connectLive(stream, g) : false;
      if (g !== this.generation) return;
      if (!connected) this.startFallback();
      this.startTick();
    } catch (error) {
      if (g !== this.generation) return;
      this.teardown();
      this.options().onError?.(asError(error, "Failed to start voice recording"));
      this.set({ ...INITIAL_STATE });
    }
  }

  pause(): void {
    if (!this.state.isRecording || this.state.isPaused) return;
    this.browser?.stop();
    this.holdAll();
    this.set({ ...this.state, isPaused: true });
  }

  resume(): void {
    if (!this.state.isRecording || !this.recorder?.isTrackLive() || !this.recorder.resume()) return;
    this.liveTap?.resume();
    this.segmentTap?.resume();
    this.client?.resume();
    this.browser?.start();
    this.startTick();
    this.set({ ...this.state, isPaused: false, interrupted: false });
    if (this.client && !this.client.isOpen()) this.reconnect();
  }

  /** The window was hidden: a running recording pauses as interrupted. */
  hidden(): void {
    if (this.state.isRecording && !this.state.isPaused) {
      this.pause();
      this.set({ ...this.state, interrupted: true });
    }
  }

  async stop(): Promise<RecordedAudio | null> {
    const recorder = this.recorder;
    if (!recorder) return null;
    const g = ++this.generation;
    this.stopTick();
    this.browser?.stop();
    for (const tap of [this.liveTap, this.segmentTap]) {
      tap?.flush();
      tap?.stop();
    }
    this.liveTap = this.segmentTap = undefined;
    const seconds = recorder.getDuration();
    let audio: RecordedAudio | null = null;
    try {
      const blob = await recorder.stop();
      if (blob && blob.size >= MIN_AUDIO_BYTES) {
        audio = recordedAudio(blob, seconds);
        this.options().onAudioFile?.(audio);
      }
      const { text, failed } = await this.chooseTranscript(seconds, audio);
      this.options().onTranscript?.(text, { transcribeFailed: failed && audio !== null, heardSpeech: this.heardSpeech });
    } catch (error) {
      this.options().onError?.(asError(error, "Failed to stop voice recording"));
    }
    if (g === this.generation) {
      this.set({ ...INITIAL_STATE, duration: seconds > 0 ? seconds : this.state.duration });
      this.release();
    }
    return audio;
  }

  cancel(): void {
    this.generation++;
    this.teardown();
    this.set({ ...INITIAL_STATE });
  }

  private async chooseTranscript(seconds: number, audio: RecordedAudio | null): Promise<{ text: string; failed: boolean }> {
    let text: string;
    let batch: boolean;
    const client = this.client;
    if (client && this.deps.online()) {
      text = (await client.finish()).trim();
      this.client = undefined;
      client.close();
      if (isBeepTranscript(text) || (isKnownHallucination(text) && !this.heardSpeech)) text = "";
      batch = needsBatchTranscription({ ...this.live, hadGap: false, seconds });
    } else {
      this.client = undefined;
      client?.close();
      text = `${this.committed}${this.interim}`.trim();
      batch = text === "";
    }
    let failed = false;
    if (batch && audio) {
      if (!this.deps.online()) failed = true;
      else {
        this.set({ ...this.state, finalizing: true });
        try {
          let found = (
            await this.deps.transcribe(audio.file, { mode: "final", session: this.session, timeoutMs: FINAL_TRANSCRIBE_TIMEOUT_MS })
          ).trim();
          if (isBeepTranscript(found) || (isKnownHallucination(found) && (text !== "" || !this.heardSpeech))) found = "";
          if (found) text = found;
        } catch (error) {
          console.warn("[voice] final transcription failed:", error);
          failed = true;
        }
      }
    }
    if (text && this.options().settleTranscript !== false) {
      text = await settleTranscript(text, { blobs: audio ? [audio.file] : [], heardSpeech: this.heardSpeech });
      if (!text) failed = false;
    }
    return { text, failed };
  }

  private async connectLive(stream: MediaStream, g: number): Promise<boolean> {
    let url = "";
    const client = new RealtimeSttClient();
    try {
      url = await this.deps.socketUrl();
      await client.connect(url);
      if (g !== this.generation) return (client.close(), false);
      client.onEvent = (message) => this.onLiveMessage(client, message);
      client.start(this.session);
      this.client = client;
      const tap = new PcmTapBase(100, (samples) => client.sendPcm(encodePcm16(samples)), { onStall: () => this.interrupt() });
      if (!tap.isSupported()) throw new Error("audio worklets are not supported");
      this.liveTap = tap;
      await tap.start(stream);
      if (g !== this.generation) return (tap.stop(), false);
      if (this.state.isPaused) tap.pause();
      return true;
    } catch (error) {
      console.warn("[voice] live transcription unavailable:", redactToken(url), error instanceof Error ? error.message : error);
      this.liveTap?.stop();
      this.liveTap = undefined;
      if (this.client === client) this.client = undefined;
      client.close();
      return false;
    }
  }

  private reconnect(): void {
    const g = this.generation;
    this.liveTap?.stop();
    this.liveTap = undefined;
    this.client?.close();
    this.client = undefined;
    const stream = this.recorder?.getMediaStream();
    if (!stream) return;
    void this.connectLive(stream, g).then((ok) => {
      if (!ok && g === this.generation) this.startFallback();
    });
  }

  private onLiveMessage(client: RealtimeSttClient, message: SttMessage): void {
    if (client !== this.client) return;
    if (message.type === "ready") this.live.gotReady = true;
    else if (message.type === "partial") {
      this.live.gotPartial = true;
      this.addResult({ transcript: typeof message.text === "string" ? message.text : "", isFinal: message.isFinal === true });
    } else if (message.type === "done") {
      this.live.gotDone = true;
      this.live.doneText = typeof message.text === "string" ? message.text : "";
    } else if (message.type === "error") {
      this.options().onRealtimeError?.(typeof message.code === "string" ? message.code : "");
      this.liveTap?.stop();
      this.liveTap = undefined;
      this.client = undefined;
      client.close();
      this.startFallback();
    }
  }

  private addResult(result: SpeechResult): void {
    this.heardSpeech = true;
    if (result.isFinal) {
      this.committed += `${result.transcript} `;
      this.interim = "";
    } else this.interim = result.transcript;
    this.options().onSentence?.(result.transcript, result.isFinal);
    this.options().onInterimText?.(`${this.committed}${this.interim}`.trim());
  }

  private startFallback(): void {
    if (this.fallbackStarted || !this.state.isRecording) return;
    this.fallbackStarted = true;
    if (!this.deps.inShell() && BrowserSpeechRecognizer.isSupported()) {
      this.browser = new BrowserSpeechRecognizer((result) => this.addResult(result));
      this.browser.start();
      return;
    }
    const stream = this.recorder?.getMediaStream();
    if (!stream || !PcmTapBase.isSupported()) return;
    const g = this.generation;
    const tap = new PcmTapBase(SEGMENT_INTERVAL_MS, (samples) => this.sendSegment(samples), { onStall: () => this.interrupt() });
    this.segmentTap = tap;
    tap.start(stream).then(
      () => {
        if (g !== this.generation) tap.stop();
        else if (this.state.isPaused) tap.pause();
      },
      (error: unknown) => console.warn("[voice] segment transcription unavailable:", error),
    );
  }

  private sendSegment(samples: Float32Array): void {
    const n = ++this.segmentSeq;
    if (this.segmentFailures >= MAX_SEGMENT_FAILURES || n > MAX_SEGMENTS) return;
    if (this.segmentSkips > 0) return void this.segmentSkips--;
    if (this.segmentsInFlight >= 2) return;
    const session = this.session;
    const file = new File([encodeWav(samples, PCM_RATE)], `seg-${n}.wav`, { type: "audio/wav" });
    this.segmentsInFlight++;
    this.deps
      .transcribe(file, { mode: "segment", session, seq: n, timeoutMs: SEGMENT_TIMEOUT_MS, context: this.context })
      .then(
        (text) => {
          if (session !== this.session) return;
          this.segmentFailures = 0;
          this.segmentSkips = 0;
          if (text.trim()) this.segments.set(n, text.trim());
          const joined = [...this.segments.entries()]
            .sort(([a], [b]) => a - b)
            .map(([, t]) => t)
            .join("");
          this.context = joined.slice(-CONTEXT_CHARS);
          this.options().onInterimText?.(joined);
        },
        () => {
          if (session !== this.session) return;
          this.segmentFailures++;
          if (this.segmentFailures >= MAX_SEGMENT_FAILURES) {
            this.segmentTap?.stop();
            this.segmentTap = undefined;
          } else if (this.segmentFailures === 2) this.segmentSkips = 3;
          else if (this.segmentFailures === 3) this.segmentSkips = 6;
        },
      )
      .finally(() => this.segmentsInFlight--);
  }

  private interrupt(): void {
    if (!this.state.isRecording) return;
    this.holdAll();
    this.set({ ...this.state, isPaused: true, interrupted: true });
  }

  /** Pauses the recorder, both taps and the live stream, and stops the tick. */
  private holdAll(): void {
    this.recorder?.pause();
    this.liveTap?.pause();
    this.segmentTap?.pause();
    this.client?.pause();
    this.stopTick();
    this.publishDuration();
  }

  private startTick(): void {
    this.stopTick();
    this.tick = setInterval(() => this.publishDuration(), TICK_MS);
  }

  private stopTick(): void {
    clearInterval(this.tick);
    this.tick = undefined;
  }

  private publishDuration(): void {
    if (!this.recorder || !this.state.isRecording) return;
    this.set({ ...this.state, duration: this.recorder.getDuration(), durationPrecise: this.recorder.getDurationPrecise() });
  }

  private set(state: RecorderState): void {
    this.state = state;
    this.publish(state);
  }

  private clearRecording(): void {
    this.committed = this.interim = this.context = "";
    this.segments = new Map();
    this.segmentSeq = this.segmentFailures = this.segmentSkips = this.segmentsInFlight = 0;
    this.live = { gotReady: false, gotPartial: false, gotDone: false, doneText: "" };
    this.heardSpeech = false;
    this.fallbackStarted = false;
  }

  private teardown(): void {
    this.stopTick();
    this.recorder?.cancel();
    this.browser?.cancel();
    this.release();
    this.committed = this.interim = "";
  }

  private release(): void {
    this.liveTap?.stop();
    this.segmentTap?.stop();
    this.client?.close();
    this.liveTap = this.segmentTap = this.client = this.browser = this.recorder = undefined;
  }
}
