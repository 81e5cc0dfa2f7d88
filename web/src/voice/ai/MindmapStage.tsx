// The stage a mind map is drawn on: a dotted viewport that takes the pointers, the drawing moved and
// scaled inside it, and the stage's own controls laid over it.
import type { ReactNode } from "react";
import { MindmapDrawing } from "./MindmapDrawing";
import type { MindmapStageState } from "./useMindmapStage";
import "./voice-ai.css";

export function MindmapStage({ stage, className, children }: { stage: MindmapStageState; className?: string; children?: ReactNode }) {
  const { layout, view } = stage;
  return (
    <div className={["voice-mindmap-stage", className].filter(Boolean).join(" ")}>
      <div className="voice-mindmap-viewport" ref={stage.viewportRef} data-testid="mindmap-viewport" {...stage.handlers}>
        {layout && (
          <div className="voice-mindmap-canvas" style={{ transform: `translate(${view.x}px, ${view.y}px) scale(${view.zoom})` }}>
            <MindmapDrawing layout={layout} onToggle={stage.toggle} />
          </div>
        )}
      </div>
      {children}
    </div>
  );
}
