// The renderer's audio player: play and pause, a seek bar with the user's bookmarks on it, skips, speeds,
// download and delete (after its own confirmation). While mounted it is registered by attachment name, so
// `seekAudio` and `onAudioTime` reach it from the controls nearest to it.
import { useEffect, useRef, useState } from "react";
import { ConfirmDialog, useT } from "../../kit";
import type { Attachment } from "../content";
import { useMediaPlaybackUrl } from "../../frame/service/media";
import { resolveFileUrl } from "../../frame/service/session";
import { publishAudioTime, registerPlayer, type Player } from "./player-registry";
import { safeWebAddress } from "./safe-address";

export interface AudioPlayerProps {
  attachment: Attachment;
  layout?: "default" | "mobile";
  /** The small form: play button, time and seek bar only. */
  mini?: boolean;
  /** The address to play; the attachment's service file by default. */
  resolveSource?(attachment: Attachment): string | undefined;
  /** Bookmarks, in seconds. */
  marks?: readonly number[];
  onToggleMark?(seconds: number): void;
  onDeleteAudio?(): void;
}

const SPEEDS = [1, 1.25, 1.5, 2, 0.75];
const SKIP_SECONDS = 15;

/** The attachment's file on the service: its external link when it has one (a web address only). */
export function attachmentSource(attachment: Attachment): string | undefined {
  if (attachment.externalLink) return safeWebAddress(attachment.externalLink);
  if (!attachment.name || !attachment.filename) return undefined;
  return resolveFileUrl(`/file/${attachment.name}/${encodeURIComponent(attachment.filename)}`);
}

/** "m:ss", or "h:mm:ss" from an hour on. */
export function clockText(seconds: number): string {
  const s = Number.isFinite(seconds) && seconds > 0 ? Math.floor(seconds) : 0;
  const h = Math.floor(s / 3600);
  const m = Math.floor((s % 3600) / 60);
  const ss = String(s % 60).padStart(2, "0");
  return h > 0 ? `${h}:${String(m).padStart(2, "0")}:${ss}` : `${m}:${ss}`;
}

export function AudioPlayer({
  attachment,
  layout = "default",
  mini = false,
  resolveSource = attachmentSource,
  marks = [],
  onToggleMark,
  onDeleteAudio,
}: AudioPlayerProps) {
  const t = useT();
  const audio = useRef<HTMLAudioElement>(null);
  const [playing, setPlaying] = useState(false);
  const [time, setTime] = useState(0);
  const [duration, setDuration] = useState(attachment.voiceDurationSeconds ?? 0);
  const [speed, setSpeed] = useState(0);
  const [confirming, setConfirming] = useState(false);
  const name = attachment.name ?? "";
  const source = useMediaPlaybackUrl(resolveSource(attachment), attachment.type || undefined);

  const root = useRef<HTMLDivElement>(null);
  const [player] = useState<Player>(() => ({
    seek: (seconds) => {
      if (audio.current) audio.current.currentTime = Math.max(0, seconds);
      setTime(Math.max(0, seconds));
    },
    element: () => root.current,
  }));
  useEffect(() => (name ? registerPlayer(name, player) : undefined), [name, player]);

  const seek = (seconds: number) => {
    const el = audio.current;
    if (!el) return;
    el.currentTime = Math.min(Math.max(0, seconds), duration || seconds);
  };
  const toggle = () => {
    const el = audio.current;
    if (!el) return;
    if (el.paused) void el.play().catch(() => setPlaying(false));
    else el.pause();
  };
  const cycleSpeed = () => {
    const next = (speed + 1) % SPEEDS.length;
    setSpeed(next);
    if (audio.current) audio.current.playbackRate = SPEEDS[next];
  };

  return (
    <div ref={root} className="audio-player" data-layout={layout} data-mini={mini || undefined} data-attachment={name}>
      <audio
        ref={audio}
        src={source}
        preload="metadata"
        onPlay={() => setPlaying(true)}
        onPause={() => setPlaying(false)}
        onEnded={() => setPlaying(false)}
        onLoadedMetadata={(e) => Number.isFinite(e.currentTarget.duration) && setDuration(e.currentTarget.duration)}
        onTimeUpdate={(e) => {
          setTime(e.currentTarget.currentTime);
          publishAudioTime(name, player, e.currentTarget.currentTime);
        }}
      />
      <button
        type="button"
        className="audio-player-play"
        aria-label={t(playing ? "render.audio-pause" : "render.audio-play")}
        onClick={toggle}
        disabled={!source}
      >
        {playing ? "❚❚" : "▶"}
      </button>
      {!mini && (
        <button type="button" aria-label={t("render.audio-back")} onClick={() => seek(time - SKIP_SECONDS)}>
          ↺
        </button>
      )}
      <div className="audio-player-track">
        <input
          type="range"
          min={0}
          max={duration || 0}
          step={0.1}
          value={Math.min(time, duration || 0)}
          aria-label={t("render.audio-position")}
          onChange={(e) => seek(Number(e.currentTarget.value))}
        />
        {duration > 0 &&
          marks.map((mark) => (
            <button
              key={mark}
              type="button"
              className="audio-player-mark"
              style={{ left: `${Math.min(100, (mark / duration) * 100)}%` }}
              aria-label={t("render.audio-bookmark")}
              title={`${t("render.audio-bookmark")} ${clockText(mark)}`}
              onClick={() => seek(mark)}
            />
          ))}
      </div>
      <span className="audio-player-time">
        {clockText(time)} / {clockText(duration)}
      </span>
      {!mini && (
        <>
          <button type="button" aria-label={t("render.audio-forward")} onClick={() => seek(time + SKIP_SECONDS)}>
            ↻
          </button>
          <button type="button" className="audio-player-speed" aria-label={t("render.audio-speed")} onClick={cycleSpeed}>
            {SPEEDS[speed]}×
          </button>
          {onToggleMark && (
            <button
              type="button"
              aria-label={t("render.audio-add-bookmark")}
              onClick={() => onToggleMark(audio.current?.currentTime ?? time)}
            >
              ⚑
            </button>
          )}
          {source && (
            <a className="audio-player-download" href={source} download={attachment.filename} aria-label={t("render.audio-download")}>
              ⤓
            </a>
          )}
          {onDeleteAudio && (
            <button type="button" aria-label={t("render.audio-delete")} onClick={() => setConfirming(true)}>
              <TrashIcon />
            </button>
          )}
        </>
      )}
      <ConfirmDialog
        open={confirming}
        title={t("render.audio-delete-confirm")}
        confirmLabel={t("render.audio-delete")}
        destructive
        onClose={() => setConfirming(false)}
        onConfirm={() => {
          setConfirming(false);
          onDeleteAudio?.();
        }}
      />
    </div>
  );
}

function TrashIcon() {
  return (
    <svg viewBox="0 0 16 16" width="14" height="14" aria-hidden="true">
      <path
        d="M2.5 4h11M6 4V2.5h4V4M4 4l.7 9.5h6.6L12 4M6.7 6.5v5M9.3 6.5v5"
        fill="none"
        stroke="currentColor"
        strokeWidth="1.2"
        strokeLinecap="round"
        strokeLinejoin="round"
      />
    </svg>
  );
}
