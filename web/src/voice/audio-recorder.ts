// One recording's audio file. Inside the shell the microphone is taken through the PCM tap and kept
// as a 16 kHz WAV: the web view's media recorder there offers only "audio/mp4" and drops the first
// part of a real microphone's recording. In a plain browser the media recorder records compressed
// audio in the first type it offers.
import { isInShell } from "../frame/native";
import { PCM_RATE, encodeWav, joinSamples } from "./pcm";
import { PcmTapBase } from "./pcm-tap";

const MIME_TYPES = ["audio/webm;codecs=opus", "audio/webm", "audio/ogg;codecs=opus", "audio/mp4"];
const WAV_FLUSH_MS = 250;

/** The texts the callers tell failures apart by. */
export function startFailure(error: unknown): Error {
  const name = (error as { name?: unknown } | null)?.name;
  if (name === "NotAllowedError" || name === "PermissionDeniedError") return new Error("Microphone permission denied");
  if (name === "NotFoundError") return new Error("No microphone found");
  if (error instanceof Error) return new Error(`Failed to start audio recording: ${error.message}`);
  return new Error("Failed to start audio recording");
}

/** Where the audio goes while recording: the media recorder's chunks, or the tap's samples. */
interface Capture {
  readonly type: string;
  start(stream: MediaStream): Promise<void>;
  pause(): void;
  resume(): boolean;
  /** The audio so far; the capture is over afterwards. */
  finish(): Promise<Blob>;
  cancel(): void;
}

class MediaRecorderCapture implements Capture {
  private recorder: MediaRecorder | undefined;
  private chunks: Blob[] = [];
  constructor(
    readonly type: string,
    private readonly onError: () => void,
  ) {}

  start(stream: MediaStream): Promise<void> {
    const recorder = new MediaRecorder(stream, { mimeType: this.type, audioBitsPerSecond: 64_000 });
    recorder.ondataavailable = (event) => {
      if (event.data.size > 0) this.chunks.push(event.data);
    };
    recorder.onerror = this.onError;
    recorder.start(1000);
    this.recorder = recorder;
    return Promise.resolve();
  }
  pause(): void {
    if (this.recorder?.state === "recording") this.recorder.pause();
  }
  resume(): boolean {
    if (this.recorder?.state === "paused") this.recorder.resume();
    return this.recorder?.state === "recording";
  }
  finish(): Promise<Blob> {
    const recorder = this.recorder;
    const joined = () => new Blob(this.chunks, { type: recorder?.mimeType || this.type || "audio/webm" });
    if (!recorder || recorder.state === "inactive") return Promise.resolve(joined());
    return new Promise((resolve) => {
      recorder.onstop = () => resolve(joined());
      try {
        recorder.stop();
      } catch {
        resolve(joined());
      }
    });
  }
  cancel(): void {
    this.chunks = [];
    if (this.recorder && this.recorder.state !== "inactive") this.recorder.stop();
  }
}

class WavCapture implements Capture {
  readonly type = "audio/wav";
  private samples: Float32Array[] = [];
  private readonly tap: PcmTapBase;
  private paused = false;
  constructor() {
    this.tap = new PcmTapBase(WAV_FLUSH_MS, (samples) => this.samples.push(samples));
  }
  start(stream: MediaStream): Promise<void> {
    return this.tap.start(stream);
  }
  pause(): void {
    this.tap.flush();
    this.tap.pause();
    this.paused = true;
  }
  resume(): boolean {
    this.tap.resume();
    this.paused = false;
    return true;
  }
  finish(): Promise<Blob> {
    if (!this.paused) this.tap.flush();
    this.tap.stop();
    return Promise.resolve(encodeWav(joinSamples(this.samples), PCM_RATE));
  }
  cancel(): void {
    this.tap.stop();
    this.samples = [];
  }
}

export class AudioRecorder {
  /** Called on a recorder error and when the microphone track ends or is muted. */
  onInterrupt: (() => void) | undefined;
  private stream: MediaStream | undefined;
  private capture: Capture | undefined;
  private startedAt = 0;
  private pausedAt: number | undefined;
  private pausedTotal = 0;

  /** Inside the shell the WAV capture needs worklets; elsewhere the media recorder. */
  isSupported(): boolean {
    return isInShell() ? PcmTapBase.isSupported() : typeof MediaRecorder !== "undefined";
  }

  getSupportedMimeType(): string | undefined {
    if (isInShell()) return "audio/wav";
    return MIME_TYPES.find((type) => MediaRecorder.isTypeSupported(type));
  }

  async start(): Promise<void> {
    if (!this.isSupported()) throw new Error("MediaRecorder API is not supported in this browser");
    if (this.capture) return void console.warn("Audio recording already started");
    try {
      this.stream = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: true, noiseSuppression: true, sampleRate: 44_100 },
      });
      const type = this.getSupportedMimeType();
      if (!type) throw Object.assign(new Error("No supported audio format found"), { fixed: true });
      const capture = type === "audio/wav" ? new WavCapture() : new MediaRecorderCapture(type, () => this.onInterrupt?.());
      const track = this.stream.getAudioTracks()[0];
      if (track) {
        track.onended = () => this.onInterrupt?.();
        track.onmute = () => this.onInterrupt?.();
      }
      await capture.start(this.stream);
      this.capture = capture;
      this.startedAt = Date.now();
      this.pausedAt = undefined;
      this.pausedTotal = 0;
    } catch (error) {
      this.release();
      throw (error as { fixed?: boolean }).fixed ? new Error((error as Error).message) : startFailure(error);
    }
  }

  pause(): void {
    if (!this.capture || this.pausedAt !== undefined) return;
    this.capture.pause();
    this.pausedAt = Date.now();
  }

  resume(): boolean {
    if (!this.capture || this.pausedAt === undefined) return false;
    if (!this.capture.resume()) return false;
    this.pausedTotal += Date.now() - this.pausedAt;
    this.pausedAt = undefined;
    return true;
  }

  async stop(): Promise<Blob | null> {
    const capture = this.capture;
    if (!capture) {
      console.warn("No active recording to stop");
      return null;
    }
    if (this.pausedAt !== undefined) {
      this.pausedTotal += Date.now() - this.pausedAt;
      this.pausedAt = undefined;
    }
    const blob = await capture.finish();
    this.capture = undefined;
    this.release();
    return blob;
  }

  cancel(): void {
    this.capture?.cancel();
    this.capture = undefined;
    this.release();
  }

  isRecording(): boolean {
    return this.capture !== undefined;
  }

  isPaused(): boolean {
    return this.pausedAt !== undefined;
  }

  getDurationPrecise(): number {
    if (!this.capture) return 0;
    const end = this.pausedAt ?? Date.now();
    return Math.max(0, (end - this.startedAt - this.pausedTotal) / 1000);
  }

  getDuration(): number {
    return Math.floor(this.getDurationPrecise());
  }

  getMediaStream(): MediaStream | null {
    return this.stream ?? null;
  }

  isTrackLive(): boolean {
    return this.stream?.getAudioTracks()[0]?.readyState === "live";
  }

  private release(): void {
    for (const track of this.stream?.getTracks() ?? []) track.stop();
    this.stream = undefined;
  }
}
