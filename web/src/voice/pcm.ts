// The audio forms the recorder sends and keeps: 16 kHz mono PCM16 frames for the live socket, and
// WAV files (a 44-byte header and the same PCM16 data) for the batch endpoint and the stored recording.

export const PCM_RATE = 16_000;

/** Nearest-sample conversion to 16 kHz, without filtering; the input itself at 16 kHz. */
export function downsampleTo16k(samples: Float32Array, rate: number): Float32Array {
  if (rate === PCM_RATE) return samples;
  const ratio = rate / PCM_RATE;
  const out = new Float32Array(Math.floor(samples.length / ratio));
  for (let i = 0; i < out.length; i++) out[i] = samples[Math.floor(i * ratio)] ?? 0;
  return out;
}

function writePcm16(view: DataView, offset: number, samples: Float32Array): void {
  for (let i = 0; i < samples.length; i++) {
    const x = Math.max(-1, Math.min(1, samples[i] ?? 0));
    view.setInt16(offset + 2 * i, Math.round(x < 0 ? x * 32768 : x * 32767), true);
  }
}

/** Signed 16-bit little-endian samples, no header. */
export function encodePcm16(samples: Float32Array): Uint8Array {
  const bytes = new Uint8Array(2 * samples.length);
  writePcm16(new DataView(bytes.buffer), 0, samples);
  return bytes;
}

/** The bytes of a mono PCM16 WAV file. */
export function wavBytes(samples: Float32Array, rate: number): Uint8Array {
  const bytes = new Uint8Array(44 + 2 * samples.length);
  const view = new DataView(bytes.buffer);
  const text = (offset: number, value: string) => [...value].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));
  text(0, "RIFF");
  view.setUint32(4, 36 + 2 * samples.length, true);
  text(8, "WAVE");
  text(12, "fmt ");
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);
  view.setUint16(22, 1, true);
  view.setUint32(24, rate, true);
  view.setUint32(28, 2 * rate, true);
  view.setUint16(32, 2, true);
  view.setUint16(34, 16, true);
  text(36, "data");
  view.setUint32(40, 2 * samples.length, true);
  writePcm16(view, 44, samples);
  return bytes;
}

/** A WAV blob of type "audio/wav". */
export function encodeWav(samples: Float32Array, rate: number): Blob {
  return new Blob([wavBytes(samples, rate) as BlobPart], { type: "audio/wav" });
}

/** Root mean square of the samples; 0 for none. */
export function rms(samples: Float32Array): number {
  if (samples.length === 0) return 0;
  let sum = 0;
  for (const x of samples) sum += x * x;
  return Math.sqrt(sum / samples.length);
}

/** The buffers joined into one. */
export function joinSamples(buffers: readonly Float32Array[]): Float32Array {
  const out = new Float32Array(buffers.reduce((n, b) => n + b.length, 0));
  let at = 0;
  for (const b of buffers) {
    out.set(b, at);
    at += b.length;
  }
  return out;
}
