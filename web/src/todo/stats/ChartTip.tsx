// The box of a chart tip, drawn above everything beside the pointer.
import { createPortal } from "react-dom";
import { TIP_WIDTH, tipHeight, tipPosition } from "./tip-position";
import type { ShownTip } from "./use-chart-tip";

export function ChartTip({ tip }: { tip: ShownTip | null }) {
  if (!tip) return null;
  const { left, top } = tipPosition(tip, tipHeight(tip.rows.length, tip.note !== undefined), {
    width: window.innerWidth,
    height: window.innerHeight,
  });
  return createPortal(
    <div className="stats-tip" role="tooltip" style={{ left, top, width: TIP_WIDTH }}>
      <p className="stats-tip-title">{tip.title}</p>
      {tip.rows.map((row, i) => (
        <p key={i} className="stats-tip-row">
          {row.color && <span className="stats-swatch" style={{ background: row.color }} />}
          <span className="stats-tip-label">{row.label}</span>
          <span className="stats-tip-value">{row.value}</span>
        </p>
      ))}
      {tip.note && <p className="stats-tip-note">{tip.note}</p>}
    </div>,
    document.body,
  );
}
