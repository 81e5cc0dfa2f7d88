// How loud a recording is, and whether its transcript survives: a transcript of a recording that holds
// no voice is dropped.
import { isBeepTranscript, isKnownHallucination } from "./transcript-filters";
import { rms } from "./pcm";

export const MAX_DECODE_BYTES = 10_485_760;

export type AudioLevel = "speech" | "quiet" | "silent";

/** The mono samples (channels averaged) and their rate. */
export async function decodeAudioMono(blob: Blob): Promise<{ samples: Float32Array; rate: number }> {
  const context = new OfflineAudioContext(1, 1, 16_000);
  const buffer = await context.decodeAudioData(await blob.arrayBuffer());
  const samples = new Float32Array(buffer.length);
  for (let c = 0; c < buffer.numberOfChannels; c++) {
    const channel = buffer.getChannelData(c);
    for (let i = 0; i < samples.length; i++) samples[i] = (samples[i] ?? 0) + (channel[i] ?? 0) / buffer.numberOfChannels;
  }
  return { samples, rate: buffer.sampleRate };
}

export function levelOf(samples: Float32Array): AudioLevel {
  const level = rms(samples);
  return level >= 0.01 ? "speech" : level >= 0.004 ? "quiet" : "silent";
}

/** The level of a blob; null above 10 MiB or when it cannot be decoded. */
export async function probeAudioLevel(blob: Blob): Promise<AudioLevel | null> {
  if (blob.size > MAX_DECODE_BYTES) return null;
  try {
    return levelOf((await decodeAudioMono(blob)).samples);
  } catch {
    return null;
  }
}

/** The text, or empty when the recordings hold no voice to back it. */
export async function settleTranscript(
  text: string,
  { blobs, heardSpeech }: { blobs: readonly Blob[]; heardSpeech: boolean },
  probe: (blob: Blob) => Promise<AudioLevel | null> = probeAudioLevel,
): Promise<string> {
  if (text === "") return text;
  if (blobs.length === 0) return heardSpeech ? text : "";
  const levels: (AudioLevel | null)[] = [];
  for (const blob of blobs) {
    const level = await probe(blob);
    if (level === "speech" || level === null) return text;
    levels.push(level);
  }
  const reason = levels.includes("quiet") ? "quiet" : "silent";
  if (reason === "quiet" && heardSpeech && !isBeepTranscript(text) && !isKnownHallucination(text)) return text;
  console.info("[voice] 整轮文字判成没人声", { reason, length: text.length, heardSpeech, levels });
  return "";
}
