// The scrolling level timeline under a recording: bars of the microphone's level left of the playhead,
// ticks every half second with a time label every two, and a flag at each mark.
import { useEffect, useRef } from "react";
import { tickText } from "./capture-text";
import { BASELINE_FROM_BOTTOM, levelBars, ticks, visibleSamples, xOf, type LevelSample } from "./timeline-geometry";
import { useAudioLevel } from "./use-audio-level";

export interface RecorderTimelineProps {
  stream: MediaStream | null;
  paused: boolean;
  elapsed: number;
  marks: readonly number[];
}

const HEIGHT = 104;

const themeColor = (name: string, fallback: string) => getComputedStyle(document.documentElement).getPropertyValue(name).trim() || fallback;

export function RecorderTimeline({ stream, paused, elapsed, marks }: RecorderTimelineProps) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const samples = useRef<LevelSample[]>([]);
  const clock = useRef({ elapsed, at: performance.now(), paused });
  if (clock.current.elapsed !== elapsed || clock.current.paused !== paused) clock.current = { elapsed, at: performance.now(), paused };
  const latest = useRef(marks);
  latest.current = marks;
  const now = () => clock.current.elapsed + (clock.current.paused ? 0 : (performance.now() - clock.current.at) / 1000);

  useAudioLevel(stream, (level) => samples.current.push({ t: now(), level }), { paused, intervalMs: 50 });

  useEffect(() => {
    const element = canvas.current;
    const context = element?.getContext("2d");
    if (!element || !context) return;
    let frame = requestAnimationFrame(function draw() {
      frame = requestAnimationFrame(draw);
      const ratio = Math.min(2, window.devicePixelRatio || 1);
      const width = element.clientWidth;
      if (element.width !== Math.round(width * ratio)) element.width = Math.round(width * ratio);
      if (element.height !== HEIGHT * ratio) element.height = HEIGHT * ratio;
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.clearRect(0, 0, width, HEIGHT);
      const t = now();
      const primary = themeColor("--primary", "#3b6fd8");
      const border = themeColor("--border", "#ddd");
      const muted = themeColor("--muted-foreground", "#888");
      samples.current = visibleSamples(samples.current, t, width);
      const baseline = HEIGHT - BASELINE_FROM_BOTTOM;
      context.fillStyle = border;
      context.font = "10px sans-serif";
      context.textAlign = "center";
      for (const tick of ticks(t, width)) {
        const x = xOf(tick.t, t, width);
        const size = tick.major ? 10 : 5;
        context.fillRect(x, baseline - size, 1, size);
        if (tick.major) {
          context.fillStyle = muted;
          context.fillText(tickText(tick.t), x, baseline + 14);
          context.fillStyle = border;
        }
      }
      const centre = width / 2;
      const line = HEIGHT * 0.36;
      for (const bar of levelBars(samples.current)) {
        const x = xOf(bar.t, t, width);
        if (x < 6 || x > centre - 4) continue;
        const half = Math.max(1.5, bar.level * HEIGHT * 0.3);
        context.globalAlpha = clock.current.paused ? 0.35 : 0.4 + 0.6 * bar.level;
        context.fillStyle = primary;
        context.fillRect(x, line - half, 3, half * 2);
      }
      context.globalAlpha = 1;
      context.fillStyle = primary;
      for (const mark of latest.current) {
        const x = xOf(mark, t, width);
        context.fillRect(x, baseline - 22, 1, 22);
        context.fillRect(x, baseline - 22, 7, 5);
      }
      context.fillRect(centre, 0, 1, baseline);
      context.beginPath();
      context.arc(centre + 0.5, baseline, 3, 0, Math.PI * 2);
      context.fill();
    });
    return () => cancelAnimationFrame(frame);
  }, []);

  return <canvas ref={canvas} className="voice-timeline" style={{ height: HEIGHT }} aria-hidden="true" />;
}
