// A mind map drawn as SVG from its layout; a click on a branch toggles its children.
import { edgePath, type MindmapLayout } from "./mindmap-layout";

export function MindmapDrawing({ layout, onToggle }: { layout: MindmapLayout; onToggle?(index: number): void }) {
  const { root } = layout;
  return (
    <svg
      className="voice-mindmap-drawing"
      width={layout.width}
      height={layout.height}
      viewBox={`0 0 ${layout.width} ${layout.height}`}
      role="img"
    >
      {layout.edges.map((e, i) => (
        <path key={i} d={edgePath(e)} fill="none" stroke="var(--border, #e5e7eb)" strokeWidth={1.3} strokeLinecap="round" />
      ))}
      <rect x={root.x} y={root.y} width={root.width} height={root.height} rx={14} fill="var(--primary, #b91c1c)" />
      <text
        x={root.x + root.width / 2}
        y={root.y + 24}
        textAnchor="middle"
        dominantBaseline="central"
        fontSize={12.5}
        fontWeight={600}
        fill="var(--primary-foreground, #fdfaf3)"
      >
        {root.text}
      </text>
      {layout.branches.map((b, i) => (
        <g
          key={i}
          className="voice-mindmap-branch"
          data-open={b.open || undefined}
          onClick={() => onToggle?.(i)}
          style={{ cursor: onToggle ? "pointer" : undefined }}
        >
          <rect x={b.x} y={b.y} width={b.width} height={b.height} rx={10} fill="var(--card, #ffffff)" stroke="var(--border, #e5e7eb)" />
          <text x={b.x + 10} y={b.y + 18} dominantBaseline="central" fontSize={12.5} fontWeight={600} fill="var(--foreground, #1b1b1f)">
            {b.text}
          </text>
          <text
            x={b.x + b.width - 10}
            y={b.y + 18}
            textAnchor="end"
            dominantBaseline="central"
            fontSize={9.5}
            fill="var(--muted-foreground, #6b7280)"
          >
            {b.open ? "▾" : `${b.childCount} ▸`}
          </text>
          {b.children.map((c, k) => (
            <g key={k}>
              <circle cx={c.x + 4} cy={c.y + 13} r={2} fill="var(--foreground, #1b1b1f)" opacity={0.3} />
              <text x={c.x + 10} y={c.y + 13} dominantBaseline="central" fontSize={12} fill="var(--muted-foreground, #6b7280)">
                {c.text}
              </text>
            </g>
          ))}
        </g>
      ))}
    </svg>
  );
}
