// The text bundles of one language: the frame's own file plus one file per area
// ("src/<area>/locales/<language>.json"), so every area keeps its texts beside its code.
import type { Locale } from "./languages";

export type TextTree = { [key: string]: string | TextTree };
type Loader = () => Promise<{ default: TextTree }>;

const FILES = import.meta.glob<{ default: TextTree }>(["../../**/locales/*.json"]);

/** The loaders of every bundle file of `locale`, in a fixed order (frame first). */
export function bundleFiles(locale: Locale): Array<[string, Loader]> {
  const suffix = `/locales/${locale}.json`;
  return Object.entries(FILES)
    .filter(([path]) => path.endsWith(suffix))
    .sort(([a], [b]) => (a.includes("/kit/i18n/") ? -1 : b.includes("/kit/i18n/") ? 1 : a.localeCompare(b)));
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

/** Loads and merges every bundle file of `locale`; a file that fails to load is left out. */
export async function loadBundle(locale: Locale): Promise<TextTree> {
  const trees = await Promise.all(
    bundleFiles(locale).map(([, load]) =>
      load().then(
        (m) => m.default,
        () => ({}),
      ),
    ),
  );
  return mergeTrees(trees);
}
