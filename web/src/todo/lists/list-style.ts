// The icons and colours a list may carry; an unknown key shows the folder and cinnabar.
export const LIST_ICONS = [
  "folder",
  "briefcase",
  "book",
  "lightbulb",
  "target",
  "flag",
  "star",
  "heart",
  "home",
  "coffee",
  "dumbbell",
  "shopping",
  "plane",
  "music",
  "code",
  "camera",
  "wallet",
  "leaf",
] as const;
export const LIST_COLORS = [
  "cinnabar",
  "amber",
  "lime",
  "moss",
  "mint",
  "teal",
  "sky",
  "indigo",
  "violet",
  "rose",
  "clay",
  "slate",
] as const;
export const SMART_LIST_ICONS = ["funnel", "sparkles", ...LIST_ICONS] as const;

export type ListIcon = (typeof LIST_ICONS)[number];
export type ListColor = (typeof LIST_COLORS)[number];

export const listIconOf = (key: string | undefined): ListIcon =>
  (LIST_ICONS as readonly string[]).includes(key ?? "") ? (key as ListIcon) : "folder";
export const listColorOf = (key: string | undefined): ListColor =>
  (LIST_COLORS as readonly string[]).includes(key ?? "") ? (key as ListColor) : "cinnabar";
export const smartListIconOf = (key: string | undefined): string =>
  (SMART_LIST_ICONS as readonly string[]).includes(key ?? "") ? key! : "funnel";

/** The style value that paints a list's colour. */
export const listColorVar = (key: string | undefined): string => `var(--list-${listColorOf(key)})`;

const THEME_COLORS: Record<string, ListColor> = {
  default: "cinnabar",
  paper: "clay",
  "forest-moss": "mint",
  "ink-paper": "indigo",
  "twilight-lavender": "violet",
};

/** A new list's colour after the theme named on the document root ("-dark" ignored). */
export function defaultListColor(theme: string | null = document.documentElement.getAttribute("data-theme")): ListColor {
  return THEME_COLORS[(theme ?? "default").replace(/-dark$/, "")] ?? "cinnabar";
}
