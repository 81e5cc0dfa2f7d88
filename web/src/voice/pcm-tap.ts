// The PCM tap: the microphone through the "pcm-tap" worklet, gathered and handed on every interval
// as 16 kHz float samples, with a stall watch that tells when nothing arrives for too long.
import pcmTapUrl from "./pcmTap.worklet.js?url&no-inline";
import { downsampleTo16k, joinSamples } from "./pcm";

export interface PcmTapOptions {
  onStall?: () => void;
  stallAfterMs?: number;
}

const STALL_CHECK_MS = 1000;
const STALL_GRACE_MS = 3000;

export class PcmTapBase {
  private context: AudioContext | undefined;
  private node: AudioWorkletNode | undefined;
  private gain: GainNode | undefined;
  private source: MediaStreamAudioSourceNode | undefined;
  private pending: Float32Array[] = [];
  private paused = false;
  private flushTimer: ReturnType<typeof setInterval> | undefined;
  private stallTimer: ReturnType<typeof setInterval> | undefined;
  private startedAt = 0;
  private lastDelivery = 0;
  private stallReported = false;

  constructor(
    private readonly intervalMs: number,
    private readonly onFlush: (samples: Float32Array) => void,
    private readonly options: PcmTapOptions = {},
  ) {}

  static isSupported(): boolean {
    return typeof AudioWorkletNode !== "undefined";
  }

  isSupported(): boolean {
    return PcmTapBase.isSupported();
  }

  async start(stream: MediaStream): Promise<void> {
    const context = new AudioContext();
    this.context = context;
    await context.resume();
    await context.audioWorklet.addModule(pcmTapUrl);
    if (this.context !== context) return;
    const node = new AudioWorkletNode(context, "pcm-tap");
    const gain = context.createGain();
    gain.gain.value = 0;
    const source = context.createMediaStreamSource(stream);
    source.connect(node);
    node.connect(gain);
    gain.connect(context.destination);
    node.port.onmessage = (event: MessageEvent<Float32Array>) => {
      if (!this.paused) this.pending.push(event.data);
    };
    Object.assign(this, { node, gain, source });
    this.startedAt = this.lastDelivery = Date.now();
    this.flushTimer = setInterval(() => this.flush(), this.intervalMs);
    this.stallTimer = setInterval(() => this.checkStall(), STALL_CHECK_MS);
  }

  pause(): void {
    this.paused = true;
  }

  resume(): void {
    this.paused = false;
    this.stallReported = false;
    this.lastDelivery = Date.now();
  }

  /** Hands on what was gathered since the last flush (nothing while paused or when empty). */
  flush(): void {
    if (this.paused || this.pending.length === 0 || !this.context) return;
    const samples = downsampleTo16k(joinSamples(this.pending), this.context.sampleRate);
    this.pending = [];
    this.lastDelivery = Date.now();
    this.onFlush(samples);
  }

  stop(): void {
    clearInterval(this.flushTimer);
    clearInterval(this.stallTimer);
    if (this.node) this.node.port.onmessage = null;
    this.node?.port.close();
    this.node?.disconnect();
    this.gain?.disconnect();
    this.source?.disconnect();
    void this.context?.close().catch(() => {});
    this.context = this.node = this.gain = this.source = undefined;
    this.pending = [];
  }

  private checkStall(): void {
    const now = Date.now();
    if (this.paused || this.stallReported || now - this.startedAt < STALL_GRACE_MS) return;
    if (now - this.lastDelivery <= (this.options.stallAfterMs ?? 8000)) return;
    this.stallReported = true;
    this.options.onStall?.();
  }
}
