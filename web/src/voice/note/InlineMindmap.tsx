// The mind map page's drawing: a stage fitted to the page's width that the user pans, pinches and
// opens branches on, with regenerate and copy at its top right and the AI notice at its bottom left.
import { useRef } from "react";
import { useT } from "../../kit";
import { AIGeneratedNotice } from "../../notes";
import { MindmapStage } from "../ai/MindmapStage";
import { fitToWidth } from "../ai/pan-zoom";
import type { VoiceMindmap } from "../ai/summary";
import { useMindmapCopy } from "../ai/useMindmapCopy";
import { useMindmapStage } from "../ai/useMindmapStage";

export function InlineMindmap({
  mindmap,
  regenerating,
  onRegenerate,
}: {
  mindmap: VoiceMindmap;
  regenerating: boolean;
  onRegenerate(): void;
}) {
  const t = useT();
  const stage = useMindmapStage(mindmap, fitToWidth);
  const { copying, copy } = useMindmapCopy();
  const container = useRef<HTMLDivElement>(null);
  const layout = stage.layout;
  return (
    <div className="voice-note-mindmap-stage" ref={container}>
      <MindmapStage stage={stage}>
        <div className="voice-note-mindmap-actions">
          <button
            type="button"
            className="kit-icon-button"
            disabled={regenerating}
            data-spinning={regenerating || undefined}
            onClick={onRegenerate}
            aria-label={t("voice-ai.mindmap-regenerate")}
            title={t("voice-ai.mindmap-regenerate")}
          >
            ↻
          </button>
          <button
            type="button"
            className="kit-icon-button"
            disabled={!layout || copying}
            onClick={() => layout && container.current && void copy(layout, container.current)}
            aria-label={t("voice-ai.mindmap-copy")}
            title={t("voice-ai.mindmap-copy")}
          >
            <svg width="16" height="16" viewBox="0 0 16 16" fill="none" stroke="currentColor" strokeWidth="1.4" aria-hidden>
              <rect x="5.5" y="5.5" width="8" height="8" rx="1.5" />
              <path d="M10.5 3.5v-.5a1.5 1.5 0 0 0-1.5-1.5H4A1.5 1.5 0 0 0 2.5 3v5A1.5 1.5 0 0 0 4 9.5h.5" />
            </svg>
          </button>
        </div>
        <AIGeneratedNotice className="voice-note-mindmap-notice" />
      </MindmapStage>
    </div>
  );
}
