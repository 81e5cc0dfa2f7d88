// The font catalogue: the system options, the downloadable font packs and imported fonts, and the
// font stack each key stands for.

export const SYSTEM_STACK = "var(--font-sans)";

export const SYSTEM_FONTS = [
  { key: "system", stack: SYSTEM_STACK },
  { key: "pingfang", stack: '"PingFang SC","PingFang TC",sans-serif' },
  { key: "songti", stack: '"Songti SC","Songti TC",serif' },
  { key: "kaiti", stack: '"Kaiti SC","STKaiti",serif' },
  { key: "yuanti", stack: '"Yuanti SC","STYuanti",sans-serif' },
] as const;

export interface FontPack {
  key: string;
  label: string;
  shortLabel?: string;
  family: string;
  /** A subset of the same font holding only the glyphs of `label`. */
  specFamily: string;
  file: string;
  bytes: number;
  fallback: string;
}

const pack = (
  key: string,
  label: string,
  family: string,
  hash: string,
  bytes: number,
  fallback: string,
  shortLabel?: string,
): FontPack => ({
  key,
  label,
  shortLabel,
  family,
  specFamily: `${family} Spec`,
  file: `${key}-${hash}.woff2`,
  bytes,
  fallback,
});

export const FONT_PACKS: readonly FontPack[] = [
  pack("kai_gb", "屏显楷体", "Quilvane Kai GB", "3f9a1c02d7b4", 1_762_444, '"Kaiti SC",serif', "屏显楷"),
  pack("kai", "文楷", "Quilvane Kai", "8e21b7c4a950", 1_501_204, '"Kaiti SC",serif'),
  pack("zhenkai", "正楷", "Quilvane ZhenKai", "c47d0e9b1f36", 2_493_644, '"Kaiti SC",serif'),
  pack("fangsong", "仿宋", "Quilvane Fangsong", "51b8e3a6d20c", 2_449_756, '"Songti SC",serif'),
  pack("xiaolai", "小赖手写", "Quilvane Xiaolai", "a06f4d2e9c81", 1_400_412, '"Kaiti SC",serif', "小赖"),
  pack("yozai", "悠哉手写", "Quilvane Yozai", "d93c51f07ab4", 1_944_492, '"Kaiti SC",serif', "悠哉"),
  pack("song", "书宋", "Quilvane Song", "2be84a17c6d5", 1_145_952, '"Songti SC",serif'),
  pack("hei", "清黑", "Quilvane Hei", "7c5e09b3f142", 818_760, '"PingFang SC",sans-serif'),
  pack("mono", "等宽", "Quilvane Mono", "e1a46c8d3b07", 6_300, '"PingFang SC",monospace'),
];

export const IMPORTED_PREFIX = "imp_";
const LEGACY_KEYS: Record<string, string> = { georgia: "songti", inter: "system" };

export const fontPack = (key: string) => FONT_PACKS.find((p) => p.key === key);
export const systemFont = (key: string) => SYSTEM_FONTS.find((f) => f.key === key);
export const isImportedKey = (key: string) => key.startsWith(IMPORTED_PREFIX);

/** The account's font key as the catalogue reads it: empty is `system`, old keys map to their successors. */
export function normalizeFontKey(key: string | undefined): string {
  if (!key) return "system";
  return LEGACY_KEYS[key] ?? key;
}

/** The family names quoted in a stack. */
export const quotedFamilies = (stack: string): string[] => [...stack.matchAll(/"([^"]+)"/g)].map((m) => m[1]!);

/** The registered family of an installed key: a pack's family, or the imported key itself. */
export function familyOfKey(key: string): string | undefined {
  return fontPack(key)?.family ?? (isImportedKey(key) ? key : undefined);
}

export type FamilyProbe = (family: string) => boolean;

/** The font stack a key stands for, given the installed keys and a probe of the machine's fonts. */
export function fontStack(key: string, installed: ReadonlySet<string>, onMachine: FamilyProbe): string {
  const system = systemFont(key);
  if (system) return system.stack;
  const found = fontPack(key);
  if (found) {
    if (installed.has(key)) return `"${found.family}",${found.fallback}`;
    return quotedFamilies(found.fallback).some(onMachine) ? found.fallback : SYSTEM_STACK;
  }
  if (isImportedKey(key) && installed.has(key)) return `"${key}",${SYSTEM_STACK}`;
  return SYSTEM_STACK;
}

/** The stack that draws a key's label in the chooser: a pack not yet installed draws it in its glyph subset. */
export function previewStack(key: string, installed: ReadonlySet<string>, onMachine: FamilyProbe): string {
  const found = fontPack(key);
  if (found && !installed.has(key)) return `"${found.specFamily}",${found.fallback}`;
  return fontStack(key, installed, onMachine);
}

/** The system options other than `system` need one of their families on the machine. */
export const availableSystemFonts = (onMachine: FamilyProbe) =>
  SYSTEM_FONTS.filter((f) => f.key === "system" || quotedFamilies(f.stack).some(onMachine));
