// A mind map as a PNG picture: the layout drawn on a canvas on the dotted background, with an
// optional notice band under the drawing.
import { edgePathPoints, FONT, type MindmapLayout } from "./mindmap-layout";
import type { Size } from "./pan-zoom";

export interface MindmapColours {
  background: string;
  card: string;
  foreground: string;
  mutedForeground: string;
  border: string;
  primary: string;
  primaryForeground: string;
}

const FALLBACK: MindmapColours = {
  background: "#f7f7f8",
  card: "#ffffff",
  foreground: "#1b1b1f",
  mutedForeground: "#6b7280",
  border: "#e5e7eb",
  primary: "#b91c1c",
  primaryForeground: "#fdfaf3",
};

const VARIABLES: Record<keyof MindmapColours, string> = {
  background: "--background",
  card: "--card",
  foreground: "--foreground",
  mutedForeground: "--muted-foreground",
  border: "--border",
  primary: "--primary",
  primaryForeground: "--primary-foreground",
};

/** The theme's colours as they apply to `element`, each falling back to the light theme's. */
export function mindmapColours(element: Element): MindmapColours {
  const style = getComputedStyle(element);
  const colours = { ...FALLBACK };
  for (const key of Object.keys(VARIABLES) as (keyof MindmapColours)[]) {
    const value = style.getPropertyValue(VARIABLES[key]).trim();
    if (value) colours[key] = value;
  }
  return colours;
}

/** Space around the drawing on every side. */
const MARGIN = 16;

export interface NoticeBand {
  size: number;
  lineHeight: number;
  lines: string[];
  height: number;
}

/** The notice's width in the band's type at `size` px. */
export type NoticeMeasure = (text: string, size: number) => number;

/** The text cut into lines no wider than `width`: at white space, inside a word only when it alone is wider. */
export function wrapNotice(text: string, width: number, measure: (text: string) => number): string[] {
  const lines: string[] = [];
  let line = "";
  for (const word of text.split(/\s+/).filter(Boolean)) {
    const joined = line ? `${line} ${word}` : word;
    if (measure(joined) <= width) {
      line = joined;
      continue;
    }
    if (line) lines.push(line);
    line = "";
    if (measure(word) <= width) {
      line = word;
      continue;
    }
    for (const ch of word) {
      if (line && measure(line + ch) > width) {
        lines.push(line);
        line = "";
      }
      line += ch;
    }
  }
  if (line) lines.push(line);
  return lines;
}

/**
 * The band that holds the notice under a drawing of the given canvas size: its type grows with the
 * picture (5 % of the smaller side, at least 12 px), recomputed with the band's own height added
 * until it stops growing, at most four times.
 */
export function noticeBand(notice: string, canvas: Size, measure: NoticeMeasure): NoticeBand {
  const sizeFor = (height: number) => Math.max(12, Math.ceil(0.05 * Math.min(canvas.width, height)));
  const bandAt = (size: number): NoticeBand => {
    const lines = wrapNotice(notice, canvas.width - 2 * MARGIN, (text) => measure(text, size));
    const lineHeight = size * 1.4;
    return { size, lineHeight, lines, height: lines.length * lineHeight + 20 };
  };
  let band = bandAt(sizeFor(canvas.height));
  for (let round = 0; round < 4; round++) {
    const size = sizeFor(canvas.height + band.height);
    if (size <= band.size) break;
    band = bandAt(size);
  }
  return band;
}

/** The picture's size before scaling: the drawing with its margins, and the band when there is a notice. */
export function mindmapImageSize(layout: Pick<MindmapLayout, "width" | "height">, notice: string | undefined, measure: NoticeMeasure) {
  const drawing = { width: layout.width + 2 * MARGIN, height: layout.height + 2 * MARGIN };
  const band = notice ? noticeBand(notice, drawing, measure) : null;
  return { width: drawing.width, height: drawing.height + (band?.height ?? 0), drawingHeight: drawing.height, band };
}

const font = (weight: number, size: number) => `${weight} ${size}px ${FONT}`;

function drawDots(ctx: CanvasRenderingContext2D, size: Size, colours: MindmapColours) {
  ctx.save();
  ctx.fillStyle = colours.foreground;
  ctx.globalAlpha = 0.07;
  ctx.beginPath();
  for (let y = 9; y < size.height; y += 18) {
    for (let x = 9; x < size.width; x += 18) {
      ctx.moveTo(x + 1, y);
      ctx.arc(x, y, 1, 0, 2 * Math.PI);
    }
  }
  ctx.fill();
  ctx.restore();
}

function drawLayout(ctx: CanvasRenderingContext2D, layout: MindmapLayout, colours: MindmapColours) {
  ctx.save();
  ctx.translate(MARGIN, MARGIN);
  ctx.textBaseline = "middle";
  ctx.strokeStyle = colours.border;
  ctx.lineWidth = 1.3;
  ctx.lineCap = "round";
  for (const edge of layout.edges) {
    const [from, c1, c2, to] = edgePathPoints(edge);
    ctx.beginPath();
    ctx.moveTo(from.x, from.y);
    ctx.bezierCurveTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    ctx.stroke();
  }
  const { root } = layout;
  ctx.fillStyle = colours.primary;
  ctx.beginPath();
  ctx.roundRect(root.x, root.y, root.width, root.height, 14);
  ctx.fill();
  ctx.fillStyle = colours.primaryForeground;
  ctx.font = font(600, 12.5);
  ctx.textAlign = "center";
  ctx.fillText(root.text, root.x + root.width / 2, root.y + root.height / 2);
  ctx.lineWidth = 1;
  for (const branch of layout.branches) {
    const middle = branch.y + branch.height / 2;
    ctx.beginPath();
    ctx.roundRect(branch.x + 0.5, branch.y + 0.5, branch.width - 1, branch.height - 1, 10);
    ctx.fillStyle = colours.card;
    ctx.fill();
    ctx.stroke();
    if (!branch.open && branch.childCount > 0) {
      ctx.font = font(500, 9.5);
      ctx.fillStyle = colours.mutedForeground;
      ctx.textAlign = "right";
      ctx.fillText(String(branch.childCount), branch.x + branch.width - 10, middle);
    }
    ctx.font = font(600, 12.5);
    ctx.fillStyle = colours.foreground;
    ctx.textAlign = "left";
    ctx.fillText(branch.text, branch.x + 10, middle);
    for (const child of branch.children) {
      const childMiddle = child.y + child.height / 2;
      ctx.save();
      ctx.globalAlpha = 0.3;
      ctx.fillStyle = colours.foreground;
      ctx.beginPath();
      ctx.arc(child.x + 4, childMiddle, 2, 0, 2 * Math.PI);
      ctx.fill();
      ctx.restore();
      ctx.font = font(400, 12);
      ctx.fillStyle = colours.mutedForeground;
      ctx.fillText(child.text, child.x + 10, childMiddle);
    }
  }
  ctx.restore();
}

function drawNotice(ctx: CanvasRenderingContext2D, band: NoticeBand, top: number, width: number, colours: MindmapColours) {
  ctx.fillStyle = colours.border;
  ctx.fillRect(MARGIN, top, width - 2 * MARGIN, 1);
  ctx.fillStyle = colours.mutedForeground;
  ctx.font = font(500, band.size);
  ctx.textAlign = "center";
  ctx.textBaseline = "middle";
  band.lines.forEach((line, i) => ctx.fillText(line, width / 2, top + 10 + (i + 0.5) * band.lineHeight));
}

/** The mind map as a PNG at `scale` times its size; the notice, when given, in a band under it. */
export async function renderMindmapPng(
  layout: MindmapLayout,
  colours: MindmapColours,
  { scale = 2, notice }: { scale?: number; notice?: string } = {},
): Promise<Blob> {
  const canvas = document.createElement("canvas");
  const ctx = canvas.getContext("2d");
  if (!ctx) throw new Error("canvas unavailable");
  const measure: NoticeMeasure = (text, size) => {
    ctx.font = font(500, size);
    return ctx.measureText(text).width;
  };
  const size = mindmapImageSize(layout, notice, measure);
  canvas.width = Math.round(size.width * scale);
  canvas.height = Math.round(size.height * scale);
  ctx.scale(scale, scale);
  ctx.fillStyle = colours.background;
  ctx.fillRect(0, 0, size.width, size.height);
  drawDots(ctx, size, colours);
  drawLayout(ctx, layout, colours);
  if (size.band) drawNotice(ctx, size.band, size.drawingHeight, size.width, colours);
  const png = await new Promise<Blob | null>((resolve) => {
    try {
      canvas.toBlob(resolve, "image/png");
    } catch {
      resolve(null);
    }
  });
  if (!png) throw new Error("mindmap png encode failed");
  return png;
}
