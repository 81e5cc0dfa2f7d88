// A summary shown in memo content ("block") or in its sheet ("sheet"), and the card that adds a
// regenerate button and the AI notice.
import { useT } from "../../kit";
import { AIGeneratedNotice } from "../../notes";
import type { VoiceSummary } from "./summary";
import "./voice-ai.css";

/** A point with its lead-in (up to the first colon) in bold. */
function Point({ text }: { text: string }) {
  const at = text.search(/[:：]/);
  if (at < 0) return <>{text}</>;
  return (
    <>
      <strong>{text.slice(0, at + 1)}</strong>
      {text.slice(at + 1)}
    </>
  );
}

export function SummaryView({ summary, variant = "block" }: { summary: VoiceSummary; variant?: "block" | "sheet" }) {
  const t = useT();
  const plain = !summary.overview && !summary.keyFacts && !summary.note;
  const points = (
    <ol className="voice-summary-points">
      {summary.points.map((p, i) => (
        <li key={i}>
          <Point text={p} />
        </li>
      ))}
    </ol>
  );
  return (
    <div className="voice-summary" data-variant={variant}>
      <h4 className="voice-summary-gist">{summary.gist}</h4>
      {summary.overview && (
        <section>
          <h5>{t("voice-ai.summary-overview")}</h5>
          <p>{summary.overview}</p>
        </section>
      )}
      {(!plain || variant === "sheet") && summary.points.length > 0 && <h5>{t("voice-ai.summary-points")}</h5>}
      {summary.points.length > 0 && points}
      {summary.keyFacts && (
        <section>
          <h5>{t("voice-ai.summary-key-facts")}</h5>
          <ul>
            {summary.keyFacts.map((f, i) => (
              <li key={i}>{f}</li>
            ))}
          </ul>
        </section>
      )}
      {summary.note && (
        <p className="voice-summary-note">
          {t("voice-ai.summary-note")}: {summary.note}
        </p>
      )}
    </div>
  );
}

export function SummaryCard({
  summary,
  onRegenerate,
  regenerating = false,
}: {
  summary: VoiceSummary;
  onRegenerate?(): void;
  regenerating?: boolean;
}) {
  const t = useT();
  return (
    <div className="voice-summary-card">
      {onRegenerate && (
        <button
          type="button"
          className="voice-summary-regenerate"
          onClick={onRegenerate}
          disabled={regenerating}
          data-spinning={regenerating || undefined}
        >
          <span className="voice-summary-regenerate-icon" aria-hidden>
            ↻
          </span>{" "}
          {t("voice-ai.summary-regenerate")}
        </button>
      )}
      <SummaryView summary={summary} />
      <AIGeneratedNotice />
    </div>
  );
}
