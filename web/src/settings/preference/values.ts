// The preference values as the settings read them: the choices of each field and the normalising
// of stored values that are missing, old or out of range.

export const FONT_SIZE_PRESETS = [
  { value: "14", label: "small" },
  { value: "16", label: "standard" },
  { value: "19", label: "large" },
  { value: "22", label: "extra-large" },
] as const;
export const CUSTOM_FONT_SIZES: readonly string[] = ["13", "14", ...Array.from({ length: 13 }, (_, i) => String(16 + i))];
export const DEFAULT_FONT_SIZE = "16";

/** A stored font size among the offered ones, else the standard size ("15" is never offered). */
export const normalizeFontSize = (value: string | undefined): string =>
  value && CUSTOM_FONT_SIZES.includes(value) ? value : DEFAULT_FONT_SIZE;

export const LINE_HEIGHTS = ["compact", "normal", "relaxed"] as const;
export const LINE_WIDTHS = [
  { value: "640", label: "narrow" },
  { value: "768", label: "standard" },
  { value: "880", label: "wide" },
] as const;
export const PARAGRAPH_SPACINGS = ["follow", "normal", "relaxed"] as const;
export const MEMO_FOLDS = ["auto", "always", "never"] as const;
export const DISPOSITIONS = ["keep", "archive", "delete"] as const;

function oneOf<T extends string>(value: string | undefined, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}
export const normalizeLineHeight = (v: string | undefined) => oneOf(v, LINE_HEIGHTS, "normal");
export const normalizeLineWidth = (v: string | undefined) =>
  oneOf(
    v,
    LINE_WIDTHS.map((w) => w.value),
    "768",
  );
export const normalizeParagraphSpacing = (v: string | undefined) => oneOf(v, PARAGRAPH_SPACINGS, "normal");
export const normalizeMemoFold = (v: string | undefined) => oneOf(v, MEMO_FOLDS, "auto");

/**
 * A "HH:MM" time of day: blanks trimmed, two or three parts split at ":", whole hours 0-23 and
 * minutes 0-59, both padded, seconds dropped; anything else is `fallback`.
 */
export function normalizeReminderTime(value: string | undefined, fallback = "08:00"): string {
  const parts = (value ?? "").trim().split(":");
  if (parts.length < 2 || parts.length > 3) return fallback;
  const [h, m] = parts.map((p) => (/^\d+$/.test(p.trim()) ? Number(p.trim()) : NaN));
  if (!Number.isInteger(h) || !Number.isInteger(m) || h! < 0 || h! > 23 || m! < 0 || m! > 59) return fallback;
  return `${String(h).padStart(2, "0")}:${String(m).padStart(2, "0")}`;
}

/** The update-mask path of a general-setting field (`fontFamily` -> "font_family"). */
export const maskPath = (field: string): string => field.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`);
