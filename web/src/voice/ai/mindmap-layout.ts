// Where the boxes of a mind map go: the root on the left, the branches in a column of bands, each
// open branch's children beside it, one line of text per box.
import type { VoiceMindmap } from "./summary";

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
  text: string;
}

export interface MindmapLayout {
  width: number;
  height: number;
  root: Box;
  branches: (Box & { open: boolean; childCount: number; children: Box[] })[];
  edges: { x1: number; y1: number; x2: number; y2: number }[];
}

export type Measure = (text: string, size: number, weight: number) => number;

const WIDE = [
  [0x1100, 0x115f],
  [0x2e80, 0xa4cf],
  [0xac00, 0xd7a3],
  [0xf900, 0xfaff],
  [0xfe30, 0xfe4f],
  [0xff00, 0xff60],
  [0xffe0, 0xffe6],
  [0x1f300, 0x1faff],
];

/** The width of a text without a canvas: the font size per wide character, 0.6 of it otherwise. */
export function estimateWidth(text: string, size: number): number {
  let width = 0;
  for (const ch of text) {
    const code = ch.codePointAt(0)!;
    width += WIDE.some(([a, b]) => code >= a && code <= b) ? size : size * 0.6;
  }
  return width;
}

/** The interface font stack the boxes are measured and drawn in. */
export const FONT = "-apple-system, BlinkMacSystemFont, PingFang SC, Hiragino Sans GB, Microsoft YaHei, Segoe UI, sans-serif";
const widths = new Map<string, number>();
let context: CanvasRenderingContext2D | null | undefined;

/** Canvas measurement in the interface font, cached for the page's life; the estimate without a canvas. */
export const measureText: Measure = (text, size, weight) => {
  const key = `${size}|${weight}|${text}`;
  const known = widths.get(key);
  if (known !== undefined) return known;
  if (context === undefined) {
    try {
      context = typeof document === "undefined" ? null : document.createElement("canvas").getContext("2d");
    } catch {
      context = null;
    }
  }
  let width: number;
  if (context) {
    context.font = `${weight} ${size}px ${FONT}`;
    width = context.measureText(text).width;
  } else width = estimateWidth(text, size);
  widths.set(key, width);
  return width;
};

export function layoutMindmap({
  root,
  branches,
  open,
  measure = measureText,
  width: requested = 0,
}: VoiceMindmap & { open: readonly boolean[]; measure?: Measure; width?: number }): MindmapLayout {
  const rootWidth = Math.max(120, Math.ceil(measure(root, 12.5, 600)) + 16);
  const branchColumn = Math.max(112, Math.ceil(Math.max(0, ...branches.map((b) => measure(b.title, 12.5, 600)))) + 46);
  const childColumn = Math.max(108, Math.ceil(Math.max(0, ...branches.flatMap((b) => b.children.map((c) => measure(c, 12, 400))))) + 10);
  const branchX = 6 + rootWidth + 6;
  const childX = branchX + branchColumn + 6;
  const anyChildren = branches.some((b) => b.children.length > 0);
  const width = Math.max(358, requested, anyChildren ? childX + childColumn : branchX + branchColumn);
  let y = 24;
  const laid: MindmapLayout["branches"] = [];
  const edges: MindmapLayout["edges"] = [];
  branches.forEach((branch, i) => {
    const band = Math.max(52, branch.children.length * 26);
    const middle = y + band / 2;
    const box = { x: branchX, y: middle - 18, width: branchColumn, height: 36, text: branch.title };
    const isOpen = open[i] !== false;
    const children = isOpen
      ? branch.children.map((text, k) => ({
          x: childX,
          y: middle - (branch.children.length * 26) / 2 + k * 26,
          width: childColumn,
          height: 26,
          text,
        }))
      : [];
    laid.push({ ...box, open: isOpen, childCount: branch.children.length, children });
    for (const child of children) edges.push({ x1: box.x + box.width, y1: middle, x2: child.x, y2: child.y + 13 });
    y += band + 18;
  });
  const height = Math.max(96, y - 18 + 24);
  const rootBox = { x: 6, y: height / 2 - 24, width: rootWidth, height: 48, text: root };
  for (const b of laid) edges.unshift({ x1: rootBox.x + rootBox.width, y1: height / 2, x2: b.x, y2: b.y + 18 });
  return { width, height, root: rootBox, branches: laid, edges };
}

type Edge = MindmapLayout["edges"][number];

/** The cubic curve of an edge: its start, its two control points and its end. */
export const edgePathPoints = (e: Edge) =>
  [
    { x: e.x1, y: e.y1 },
    { x: e.x1 + 10, y: e.y1 },
    { x: e.x2 - 10, y: e.y2 },
    { x: e.x2, y: e.y2 },
  ] as const;

/** The cubic curve of an edge as an SVG path. */
export function edgePath(e: Edge): string {
  const [from, c1, c2, to] = edgePathPoints(e);
  return `M${from.x},${from.y} C${c1.x},${c1.y} ${c2.x},${c2.y} ${to.x},${to.y}`;
}
