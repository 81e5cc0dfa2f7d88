// The link-clip driver: one CaptureLinkClip stream at a time, a stable memo id per clip (mode, address
// and selection), a time-out over the whole conversation, and callbacks for its outcomes. Answers of
// a capture that timed out or was cancelled are dropped.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import {
  CaptureMode,
  CaptureProgress_Stage,
  type CapturePreview,
  type CaptureResult,
  type Memo as ServiceMemo,
} from "../frame/service/api";
import { memoKeys } from "../notes";
import { useClipService } from "./clip-service";

export type ClipMode = "page" | "selection" | "link";

export interface CaptureOptions {
  url: string;
  mode?: ClipMode;
  selectionHtml?: string;
  clientHtml?: string;
  preview?: boolean;
  note?: string;
  tags?: string[];
  /** Names the memo to write (the media retry); otherwise the driver chooses. */
  memoId?: string;
}

export interface ClipErrorExtra {
  maxRunes?: number;
  retryable?: boolean;
}

export interface LinkClipCallbacks {
  onResult?(memo: ServiceMemo, result: CaptureResult): void;
  onPreview?(preview: CapturePreview): void;
  onError?(code: string, extra: ClipErrorExtra): void;
  /** The whole conversation's bound (240,000 ms). */
  timeoutMs?: number;
}

const MODES: Record<ClipMode, CaptureMode> = { page: CaptureMode.PAGE, selection: CaptureMode.SELECTION, link: CaptureMode.LINK };

/** 32 lower-case hexadecimal digits: a random version-4 UUID without its hyphens. */
export const newClipMemoId = () => crypto.randomUUID().replaceAll("-", "");

interface DriverState {
  generation: number;
  abort: AbortController | null;
  timer: ReturnType<typeof setTimeout> | undefined;
  clipKey: string;
  memoId: string;
}

export function useLinkClipCapture({ timeoutMs = 240_000, ...callbacks }: LinkClipCallbacks = {}) {
  const service = useClipService();
  const queryClient = useQueryClient();
  const latest = useRef(callbacks);
  latest.current = callbacks;
  const state = useRef<DriverState>({ generation: 0, abort: null, timer: undefined, clipKey: "", memoId: "" });
  const [busy, setBusy] = useState(false);
  const [stage, setStage] = useState(CaptureProgress_Stage.STAGE_UNSPECIFIED);

  const idle = useCallback(() => {
    const s = state.current;
    clearTimeout(s.timer);
    s.abort = null;
    setBusy(false);
    setStage(CaptureProgress_Stage.STAGE_UNSPECIFIED);
  }, []);

  const cancel = useCallback(() => {
    const s = state.current;
    s.generation += 1;
    s.abort?.abort();
    idle();
  }, [idle]);

  useEffect(() => cancel, [cancel]);

  const capture = useCallback(
    async (options: CaptureOptions): Promise<void> => {
      const s = state.current;
      if (s.abort) return;
      const mode = options.mode ?? "page";
      const clipKey = `${mode}:${options.url}:${options.selectionHtml ?? ""}`;
      const memoId = options.memoId || (clipKey === s.clipKey && s.memoId ? s.memoId : newClipMemoId());
      s.clipKey = clipKey;
      s.memoId = memoId;
      const request = {
        url: options.url,
        memoId,
        mode: MODES[mode],
        selectionHtml: options.selectionHtml ?? "",
        clientHtml: options.clientHtml ?? "",
        preview: options.preview ?? false,
        note: options.note ?? "",
        tags: options.tags ?? [],
      };
      const generation = ++s.generation;
      const abort = new AbortController();
      s.abort = abort;
      setBusy(true);
      setStage(CaptureProgress_Stage.VALIDATING);
      clearTimeout(s.timer);
      s.timer = setTimeout(() => {
        if (s.generation !== generation) return;
        s.generation += 1;
        abort.abort();
        idle();
        latest.current.onError?.("capture_timeout", { retryable: true });
      }, timeoutMs);
      const current = () => !abort.signal.aborted && s.generation === generation;
      const settle = () => {
        s.abort = null;
        return true;
      };

      try {
        let ended = false;
        for await (const message of service.captureLinkClip(request, { signal: abort.signal })) {
          if (!current()) break;
          const payload = message.payload;
          if (payload.case === "progress") {
            setStage(payload.value.stage);
            continue;
          }
          if (payload.case === "preview") {
            ended = settle();
            latest.current.onPreview?.(payload.value);
          } else if (payload.case === "result") {
            ended = settle();
            const memo = payload.value.memo;
            if (memo) {
              latest.current.onResult?.(memo, payload.value);
              void queryClient.invalidateQueries({ queryKey: memoKeys.lists() });
            } else latest.current.onError?.("content_empty", {});
          } else if (payload.case === "error") {
            ended = settle();
            const { code, maxRunes, retryable } = payload.value;
            latest.current.onError?.(code, { maxRunes: maxRunes || undefined, retryable: retryable || undefined });
          }
          if (ended) break;
        }
        if (!ended && current()) latest.current.onError?.("stream_closed", { retryable: true });
      } catch (error) {
        if (current()) latest.current.onError?.(error instanceof Error ? error.message : "", { retryable: true });
      } finally {
        if (s.generation === generation) idle();
      }
    },
    [service, queryClient, timeoutMs, idle],
  );

  return { capture, cancel, busy, stage };
}
