// The account's typography as custom properties of the root element.
import { normalizeLineWidth } from "../preference/values";

export type LineHeight = "compact" | "normal" | "relaxed";
export type ParagraphSpacing = "follow" | "normal" | "relaxed";

const LINE_HEIGHT: Record<LineHeight, string> = { compact: "1.5", normal: "1.75", relaxed: "2" };
const OLD_LINE_HEIGHT: Record<string, LineHeight> = { "1.35": "compact", "1.5": "normal", "1.8": "relaxed" };
const GAPS: Record<ParagraphSpacing, [string, string]> = { follow: ["10px", "12px"], normal: ["12px", "14px"], relaxed: ["18px", "20px"] };
export const MIN_FONT_PX = 10;

const isLineHeight = (v: unknown): v is LineHeight => typeof v === "string" && v in LINE_HEIGHT;
const isSpacing = (v: unknown): v is ParagraphSpacing => typeof v === "string" && v in GAPS;
const given = (v: string | undefined): v is string => v !== undefined && v !== "";

/** The account's value when it gives one (a name, else "normal"); without one the stored mirror, old numbers read as names. */
export function resolveLineHeight(value: string | undefined, stored: string | null): LineHeight {
  if (given(value)) return isLineHeight(value) ? value : "normal";
  if (isLineHeight(stored)) return stored;
  return (stored && OLD_LINE_HEIGHT[stored]) || "normal";
}

export function resolveParagraphSpacing(value: string | undefined, stored: string | null): ParagraphSpacing {
  if (given(value)) return isSpacing(value) ? value : "normal";
  return isSpacing(stored) ? stored : "normal";
}

/** Pixels of memo text: "" and "15" are 16, plus the zoom offset, at least 10, times the system's text scale. */
export function memoFontPx(fontSize: string | undefined, offset: number, textScale = 1): number {
  const size = !fontSize || fontSize === "15" ? "16" : fontSize;
  const parsed = Number.parseInt(size, 10);
  const base = Number.isNaN(parsed) ? 16 : parsed;
  return Math.round(Math.max(MIN_FONT_PX, base + offset) * textScale * 100) / 100;
}

export interface TypographySetting {
  fontSize?: string;
  lineHeight?: string;
  paragraphSpacing?: string;
  lineWidth?: string;
  firstLineIndent?: boolean;
}

/** Every property but the font family, and the names to mirror in local storage. */
export function typographyProperties(
  setting: TypographySetting | undefined,
  env: { offset: number; textScale?: number; storedLineHeight: string | null; storedSpacing: string | null },
): { properties: Record<string, string>; lineHeight: LineHeight; spacing: ParagraphSpacing } {
  const lineHeight = resolveLineHeight(setting?.lineHeight, env.storedLineHeight);
  const spacing = resolveParagraphSpacing(setting?.paragraphSpacing, env.storedSpacing);
  const [mobile, desktop] = GAPS[spacing];
  const soft = spacing === "follow" ? ["0px", "0px"] : [mobile, desktop];
  return {
    lineHeight,
    spacing,
    properties: {
      "--memo-font-size": `${memoFontPx(setting?.fontSize, env.offset, env.textScale)}px`,
      "--memo-line-height": LINE_HEIGHT[lineHeight],
      "--memo-measure": `${normalizeLineWidth(setting?.lineWidth)}px`,
      "--memo-first-line-indent": setting?.firstLineIndent ? "2em" : "0px",
      "--memo-paragraph-gap-mobile": mobile,
      "--memo-paragraph-gap-desktop": desktop,
      "--memo-soft-break-gap-mobile": soft[0]!,
      "--memo-soft-break-gap-desktop": soft[1]!,
    },
  };
}

export const FONT_OVERRIDES = ["--font-sans", "--font-display", "--font-mono"] as const;
const DEFAULT_SANS = 'ui-sans-serif, system-ui, "PingFang SC", "Microsoft YaHei", sans-serif';

/** The stack with every reference to an overridden property replaced by that property's original value. */
export function resolveStackReferences(stack: string, original: Readonly<Record<string, string>>): string {
  return stack.replace(/var\((--font-(?:sans|display|mono))\)/g, (_, name: string) => original[name] || DEFAULT_SANS);
}
