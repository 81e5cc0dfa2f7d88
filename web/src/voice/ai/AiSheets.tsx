// The sheets of the voice AI actions: the summary sheet and the tidy sheet.
import { useState } from "react";
import { Dialog, Spinner, toast, useT } from "../../kit";
import { AIGeneratedNotice, MemoContent } from "../../notes";
import { summaryToText } from "./summary";
import { SummaryView } from "./SummaryView";
import type { VoiceAiActions } from "./useVoiceAiActions";
import "./voice-ai.css";

export function SummarySheet({ ai }: { ai: VoiceAiActions }) {
  const t = useT();
  const { open, status, summary, error } = ai.summaryState;
  const copy = () => {
    if (!summary) return;
    const text = summaryToText(summary, {
      overview: t("voice-ai.summary-overview"),
      points: t("voice-ai.summary-points"),
      keyFacts: t("voice-ai.summary-key-facts"),
      note: t("voice-ai.summary-note"),
    });
    void navigator.clipboard?.writeText(`${text}\n\n${t("ai.notice.generated")}`).catch(() => undefined);
    toast.success(t("voice-ai.summary-copied"));
  };
  return (
    <Dialog open={open} onClose={ai.closeSummary} title={t("voice-ai.summary")} variant="sheet">
      {status === "loading" && (
        <p role="status">
          <Spinner /> {t("voice-ai.summary-running")}
        </p>
      )}
      {status === "error" && (
        <div role="alert">
          <p>{error}</p>
          <button type="button" onClick={ai.summary}>
            {t("common.retry")}
          </button>
        </div>
      )}
      {status === "ready" && summary && (
        <>
          <div className="voice-ai-sheet-actions">
            <button type="button" onClick={ai.regenerateSummary} aria-label={t("voice-ai.summary-regenerate")}>
              ↻
            </button>
            <button type="button" onClick={copy} aria-label={t("voice-ai.summary-copy")}>
              ⧉
            </button>
          </div>
          <SummaryView summary={summary} variant="sheet" />
          <AIGeneratedNotice />
        </>
      )}
    </Dialog>
  );
}

export function TidySheet({ ai, onCreate }: { ai: VoiceAiActions; onCreate(content: string): Promise<void> }) {
  const t = useT();
  const { open, status, content, error } = ai.tidyState;
  const [creating, setCreating] = useState(false);
  const create = async () => {
    setCreating(true);
    try {
      await onCreate(content);
      ai.closeTidy();
      toast.success(t("voice-ai.create-note-done"));
    } catch {
      toast.error(t("voice-ai.create-note-failed"));
    } finally {
      setCreating(false);
    }
  };
  return (
    <Dialog open={open} onClose={ai.closeTidy} title={t("voice-ai.sheet-title")} variant="sheet">
      {status === "loading" && <p role="status">{t("voice-ai.tidy-running")}</p>}
      {status === "error" && <p role="alert">{error}</p>}
      {status === "ready" && <MemoContent content={content} />}
      <div className="voice-ai-sheet-buttons">
        <button type="button" onClick={ai.closeTidy}>
          {t("common.cancel")}
        </button>
        {status === "error" ? (
          <button type="button" onClick={() => void ai.tidy()}>
            {t("common.retry")}
          </button>
        ) : (
          <button type="button" disabled={status !== "ready" || creating} onClick={() => void create()}>
            {t("voice-ai.create-note")}
          </button>
        )}
      </div>
    </Dialog>
  );
}
