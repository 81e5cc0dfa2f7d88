// The voice AI actions of one host (memo card, side pane, voice-note page): tidy, summary and mind
// map, each with its own state and abort handle, reading and writing the memo's cache line.
import { useCallback, useEffect, useRef, useState } from "react";
import { toast, useT } from "../../kit";
import { useUpdateMemo, type Memo } from "../../notes";
import { contentFingerprint, readVoiceAiCache, writeVoiceAiCache, type VoiceAiCache } from "./cache";
import type { ClipOption } from "./clip-option";
import { generationErrorText, tidyErrorText } from "./error-texts";
import { dictationText, polishTranscript, type PolishDraft } from "./polish";
import { requestVoiceAi, serviceTransport, voiceAiText, type VoiceAiTransport } from "./request";
import { cleanMindmap, serviceSummary, type VoiceMindmap, type VoiceSummary } from "./summary";
import { summaryFromContent } from "./summary-block";

export type ActionStatus = "loading" | "ready" | "error";

export interface SummaryState {
  open: boolean;
  status: ActionStatus;
  summary: VoiceSummary | null;
  error: string;
}

export interface MindmapState {
  open: boolean;
  status: ActionStatus;
  mindmap: VoiceMindmap | null;
  error: string;
}

export interface TidyState {
  open: boolean;
  status: ActionStatus;
  content: string;
  draft: PolishDraft | null;
  error: string;
}

export interface VoiceAiOptions {
  getContent?: () => string;
  applyContent?: (content: string) => Promise<void>;
  applyCache?: (content: string) => Promise<void>;
  clip?: ClipOption;
  /** Show the mind map as a panel over the page instead of the whole window. */
  mindmapPanel?: boolean;
  /** Where the voice requests go; the built service by default. */
  transport?: VoiceAiTransport;
}

/** Summaries need more than this many non-white-space code points. */
export const SUMMARY_MIN_CODE_POINTS = 200;

const closedSummary: SummaryState = { open: false, status: "ready", summary: null, error: "" };
const closedMindmap: MindmapState = { open: false, status: "ready", mindmap: null, error: "" };
const closedTidy: TidyState = { open: false, status: "ready", content: "", draft: null, error: "" };

const isAbort = (failure: unknown, signal: AbortSignal) =>
  signal.aborted || (failure instanceof DOMException && failure.name === "AbortError");
const tooShort = (sent: string) => codePoints(sent) <= SUMMARY_MIN_CODE_POINTS;
const codePoints = (text: string) => [...text.replace(/\s+/g, "")].length;

export function useVoiceAiActions(memo: Memo, options: VoiceAiOptions = {}) {
  const t = useT();
  const update = useUpdateMemo();
  const [summaryState, setSummary] = useState<SummaryState>(closedSummary);
  const [mindmapState, setMindmap] = useState<MindmapState>(closedMindmap);
  const [tidyState, setTidy] = useState<TidyState>(closedTidy);
  const handles = useRef<Record<"summary" | "mindmap" | "tidy", AbortController | null>>({ summary: null, mindmap: null, tidy: null });
  const pending = useRef<{ from: string; to: string; record: VoiceAiCache } | null>(null);
  const latest = useRef({ memo, options });
  latest.current = { memo, options };

  useEffect(() => () => Object.values(handles.current).forEach((h) => h?.abort()), []);

  const host = useCallback(() => {
    const { memo: m, options: o } = latest.current;
    const getContent = o.getContent ?? (() => m.content ?? "");
    const applyContent =
      o.applyContent ??
      ((content: string) => update.mutateAsync({ update: { name: m.name, content }, updateMask: ["content"] }).then(() => undefined));
    return { getContent, applyContent, applyCache: o.applyCache ?? applyContent, clip: o.clip, transport: o.transport ?? serviceTransport };
  }, [update]);

  /** The host's text, or the text of the last cache write while the host still shows what it started from. */
  const currentText = useCallback(() => {
    const text = host().getContent();
    return pending.current && pending.current.from === text ? pending.current.to : text;
  }, [host]);

  const readCache = useCallback(
    (text: string): VoiceAiCache | null => {
      const record = pending.current && pending.current.to === text ? pending.current.record : readVoiceAiCache(text);
      if (record && host().clip && record.fingerprint !== contentFingerprint(text)) return null;
      return record;
    },
    [host],
  );

  const writePart = useCallback(
    (part: "summary" | "mindmap", value: VoiceSummary | VoiceMindmap) => {
      const h = host();
      const text = currentText();
      const old = readCache(text) ?? { summary: null, mindmap: null };
      const record: VoiceAiCache = { ...old, [part]: value };
      const fingerprint = h.clip ? contentFingerprint(text) : old.fingerprint;
      if (fingerprint) record.fingerprint = fingerprint;
      else delete record.fingerprint;
      const next = writeVoiceAiCache(text, record);
      if (next === text) return;
      pending.current = { from: h.getContent(), to: next, record };
      h.applyCache(next).catch(() => toast.error(t("voice-ai.cache-save-failed")));
    },
    [host, currentText, readCache, t],
  );

  const begin = (kind: "summary" | "mindmap" | "tidy") => {
    handles.current[kind]?.abort();
    const run = new AbortController();
    handles.current[kind] = run;
    return run;
  };
  const close = (kind: "summary" | "mindmap" | "tidy") => {
    handles.current[kind]?.abort();
    handles.current[kind] = null;
    if (kind === "summary") setSummary(closedSummary);
    else if (kind === "mindmap") setMindmap(closedMindmap);
    else setTidy(closedTidy);
  };

  const summary = useCallback(
    async (force = false) => {
      const h = host();
      if (!h.clip) close("mindmap");
      const run = begin("summary");
      const text = currentText();
      if (!force) {
        const cached = readCache(text)?.summary ?? summaryFromContent(text);
        if (cached) return setSummary({ open: true, status: "ready", summary: cached, error: "" });
      }
      const sent = voiceAiText(text);
      if (!force && tooShort(sent)) {
        const error = t("voice-ai.summary-too-short");
        setSummary({ ...closedSummary, status: "error", error });
        toast.info(error);
        return;
      }
      if (!sent)
        return setSummary({
          open: true,
          status: "error",
          summary: null,
          error: `${t("voice-ai.summary-empty")} · ${t("voice-ai.summary-empty-desc")}`,
        });
      setSummary({ open: true, status: "loading", summary: null, error: "" });
      try {
        const result = h.clip
          ? await h.clip.generate({ memoName: latest.current.memo.name ?? "", content: text, regenerate: force, signal: run.signal })
          : serviceSummary(await requestVoiceAi("voice/summary", sent, run.signal, h.transport));
        if (handles.current.summary !== run) return;
        setSummary({ open: true, status: "ready", summary: result, error: "" });
        writePart("summary", result);
      } catch (failure) {
        if (handles.current.summary !== run || isAbort(failure, run.signal)) return;
        setSummary({ open: true, status: "error", summary: null, error: generationErrorText(t, failure, "summary") });
      }
    },
    [host, currentText, readCache, writePart, t],
  );

  const mindmap = useCallback(
    async (force = false) => {
      const h = host();
      if (!h.clip) close("summary");
      const run = begin("mindmap");
      const text = currentText();
      if (!force) {
        const cached = readCache(text)?.mindmap;
        if (cached) return setMindmap({ open: true, status: "ready", mindmap: cached, error: "" });
      }
      const sent = voiceAiText(text);
      if (!sent)
        return setMindmap({
          open: true,
          status: "error",
          mindmap: null,
          error: `${t("voice-ai.mindmap-empty")} · ${t("voice-ai.mindmap-empty-desc")}`,
        });
      setMindmap({ open: true, status: "loading", mindmap: null, error: "" });
      try {
        const result = h.clip
          ? cleanMindmap(
              await h.clip.generateMindmap({
                memoName: latest.current.memo.name ?? "",
                content: text,
                regenerate: force,
                signal: run.signal,
              }),
            )
          : cleanMindmap(await requestVoiceAi("voice/mindmap", sent, run.signal, h.transport));
        if (handles.current.mindmap !== run) return;
        setMindmap({ open: true, status: "ready", mindmap: result, error: "" });
        writePart("mindmap", result);
      } catch (failure) {
        if (handles.current.mindmap !== run || isAbort(failure, run.signal)) return;
        setMindmap({ open: true, status: "error", mindmap: null, error: generationErrorText(t, failure, "mindmap") });
      }
    },
    [host, currentText, readCache, writePart, t],
  );

  const tidy = useCallback(async () => {
    const run = begin("tidy");
    setTidy({ ...closedTidy, open: true, status: "loading" });
    try {
      const result = await polishTranscript(host().getContent(), run.signal, host().transport);
      if (handles.current.tidy !== run) return;
      if (!result.draft) return setTidy({ ...closedTidy, open: true, status: "error", error: t("voice-ai.tidy-failed") });
      setTidy({ open: true, status: "ready", content: dictationText(result, "note", true), draft: result.draft, error: "" });
    } catch (failure) {
      if (handles.current.tidy !== run || isAbort(failure, run.signal)) return;
      setTidy({ ...closedTidy, open: true, status: "error", error: tidyErrorText(t, failure) });
    }
  }, [host, t]);

  // Read at each render, so a menu offers Summary only when the press would not be refused.
  const shownText = currentText();
  const summaryRefusal =
    !(readCache(shownText)?.summary ?? summaryFromContent(shownText)) && tooShort(voiceAiText(shownText))
      ? t("voice-ai.summary-too-short")
      : null;

  return {
    tidy,
    tidyState,
    closeTidy: () => close("tidy"),
    summary: () => summary(false),
    regenerateSummary: () => summary(true),
    summaryState,
    /** Why Summary cannot run on the text shown now, or null when it can. */
    summaryRefusal,
    closeSummary: () => close("summary"),
    mindmap: () => mindmap(false),
    mindmapRegenerate: () => mindmap(true),
    mindmapState,
    closeMindmap: () => close("mindmap"),
    mindmapPanel: options.mindmapPanel ?? false,
  };
}

export type VoiceAiActions = ReturnType<typeof useVoiceAiActions>;
