// The level of a microphone stream, from an analyser read on animation frames.
import { useEffect, useRef } from "react";

export interface AudioLevelOptions {
  paused?: boolean;
  intervalMs?: number;
}

/** The level from the time-domain bytes: min(1, 4 × RMS) of (b − 128) / 128. */
export function levelOfBytes(bytes: Uint8Array): number {
  if (bytes.length === 0) return 0;
  let sum = 0;
  for (const b of bytes) sum += ((b - 128) / 128) ** 2;
  return Math.min(1, 4 * Math.sqrt(sum / bytes.length));
}

export function useAudioLevel(
  stream: MediaStream | null,
  onLevel: (level: number) => void,
  { paused = false, intervalMs = 100 }: AudioLevelOptions = {},
) {
  const latest = useRef({ onLevel, paused, intervalMs });
  latest.current = { onLevel, paused, intervalMs };
  useEffect(() => {
    if (!stream || typeof AudioContext === "undefined") return;
    let context: AudioContext;
    try {
      context = new AudioContext();
    } catch {
      return;
    }
    const analyser = context.createAnalyser();
    analyser.fftSize = 512;
    context.createMediaStreamSource(stream).connect(analyser);
    const bytes = new Uint8Array(analyser.fftSize);
    let last = 0;
    let frame = requestAnimationFrame(function read(now) {
      frame = requestAnimationFrame(read);
      const { paused: still, intervalMs: every, onLevel: report } = latest.current;
      if (still || now - last < every) return;
      last = now;
      analyser.getByteTimeDomainData(bytes);
      report(levelOfBytes(bytes));
    });
    return () => {
      cancelAnimationFrame(frame);
      void context.close();
    };
  }, [stream]);
}
