// The mind map view of the AI actions: the whole window, or a panel over the page for the side
// pane, with Close, the title, regenerate and Copy above a stage the user pans and zooms.
import { useRef } from "react";
import { Dialog, useT } from "../../kit";
import { AIGeneratedNotice } from "../../notes";
import { MindmapStage } from "./MindmapStage";
import { fitToScreen } from "./pan-zoom";
import { useMindmapCopy } from "./useMindmapCopy";
import { useMindmapStage } from "./useMindmapStage";
import type { VoiceAiActions } from "./useVoiceAiActions";
import "./voice-ai.css";

const ZOOM_STEP = 0.1;

export function MindmapView({ ai }: { ai: VoiceAiActions }) {
  const t = useT();
  const form = ai.mindmapPanel ? "voice-mindmap-panel" : "voice-mindmap-screen";
  return (
    <Dialog
      open={ai.mindmapState.open}
      onClose={ai.closeMindmap}
      title={t("voice-ai.mindmap")}
      closeButton={false}
      className={`voice-mindmap-view ${form}`}
    >
      <MindmapViewBody ai={ai} />
    </Dialog>
  );
}

/** Mounted while the view is open: every opening starts fitted, with every branch open. */
function MindmapViewBody({ ai }: { ai: VoiceAiActions }) {
  const t = useT();
  const { status, mindmap, error } = ai.mindmapState;
  const stage = useMindmapStage(status === "ready" ? mindmap : null, fitToScreen);
  const { copying, copy } = useMindmapCopy();
  const container = useRef<HTMLDivElement>(null);
  const layout = stage.layout;
  return (
    <div className="voice-mindmap-view-body" ref={container}>
      <div className="voice-mindmap-toolbar">
        <button type="button" className="kit-icon-button" aria-label={t("common.close")} onClick={ai.closeMindmap}>
          ×
        </button>
        <span className="voice-mindmap-toolbar-end">
          <button
            type="button"
            className="kit-icon-button"
            disabled={status === "loading"}
            onClick={ai.mindmapRegenerate}
            aria-label={t("voice-ai.mindmap-regenerate")}
            title={t("voice-ai.mindmap-regenerate")}
          >
            ↻
          </button>
          <button
            type="button"
            disabled={status !== "ready" || !layout || copying}
            onClick={() => layout && container.current && void copy(layout, container.current)}
          >
            {t("voice-ai.mindmap-copy")}
          </button>
        </span>
      </div>
      {status === "loading" && (
        <div className="voice-mindmap-loading" role="status">
          <div className="voice-mindmap-skeleton" aria-hidden>
            <span className="voice-mindmap-skeleton-root" />
            <span className="voice-mindmap-skeleton-branches">
              <span />
              <span />
              <span />
            </span>
          </div>
          <p>{t("voice-ai.mindmap-running")}</p>
        </div>
      )}
      {status === "error" && (
        <div className="voice-mindmap-error" role="alert">
          <p>{error}</p>
          <button type="button" onClick={ai.mindmap}>
            {t("common.retry")}
          </button>
        </div>
      )}
      {status === "ready" && layout && (
        <MindmapStage stage={stage} className="voice-mindmap-view-stage">
          <AIGeneratedNotice className="voice-mindmap-notice" />
          <div className="voice-mindmap-zoom">
            <button
              type="button"
              aria-label={t("voice-ai.mindmap-zoom-in")}
              title={t("voice-ai.mindmap-zoom-in")}
              onClick={() => stage.zoomBy(ZOOM_STEP)}
            >
              +
            </button>
            <button
              type="button"
              aria-label={t("voice-ai.mindmap-zoom-out")}
              title={t("voice-ai.mindmap-zoom-out")}
              onClick={() => stage.zoomBy(-ZOOM_STEP)}
            >
              −
            </button>
            <button type="button" aria-label={t("voice-ai.mindmap-fit")} title={t("voice-ai.mindmap-fit")} onClick={stage.fit}>
              ⤢
            </button>
          </div>
        </MindmapStage>
      )}
    </div>
  );
}
