// The text bundles of one language: the frame's own file plus one file per area
// ("src/<area>/locales/<language>.json"), so every area keeps its texts beside its code. The files
// of a language load together, in one chunk per language, when the language is first used.
import type { Locale } from "./languages";

export type TextTree = { [key: string]: string | TextTree };

const LANGUAGES = import.meta.glob<Record<string, TextTree>>("./texts/*.ts", { import: "default" });

/** Every bundle file of `locale` with its texts, in a fixed order (frame first). */
export async function bundleFiles(locale: Locale): Promise<Array<[string, TextTree]>> {
  const files = await LANGUAGES[`./texts/${locale}.ts`]!();
  return Object.entries(files).sort(([a], [b]) => (a.includes("/kit/i18n/") ? -1 : b.includes("/kit/i18n/") ? 1 : a.localeCompare(b)));
}

/** Merges trees key by key; a later file never replaces a text an earlier one holds. */
export function mergeTrees(trees: TextTree[]): TextTree {
  const out: TextTree = {};
  for (const tree of trees) mergeInto(out, tree);
  return out;
}

function mergeInto(target: TextTree, source: TextTree): void {
  for (const [key, value] of Object.entries(source)) {
    const have = target[key];
    if (typeof value === "string") {
      if (have === undefined) target[key] = value;
    } else if (have === undefined) {
      target[key] = mergeTrees([value]);
    } else if (typeof have !== "string") {
      mergeInto(have, value);
    }
  }
}

/** Loads and merges every bundle file of `locale`; none when the language's texts fail to load. */
export async function loadBundle(locale: Locale): Promise<TextTree> {
  return bundleFiles(locale).then(
    (files) => mergeTrees(files.map(([, tree]) => tree)),
    () => ({}),
  );
}
