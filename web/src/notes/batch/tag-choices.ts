// The choices of the add-tags dialog: known tags matching the typed text, and the typed tag as a new one.
import { normalizeBatchTag } from "./add-tags";

export interface TagChoice {
  tag: string;
  count: number;
  isNew?: boolean;
}

export function tagChoices(
  tagCounts: Readonly<Record<string, number>>,
  branchCounts: Readonly<Record<string, number>>,
  typed: string,
): TagChoice[] {
  const needle = normalizeBatchTag(typed).toLowerCase();
  const known = Object.keys(tagCounts)
    .filter((tag) => tag.toLowerCase().includes(needle))
    .map((tag) => ({ tag, count: branchCounts[tag] ?? tagCounts[tag] ?? 0 }))
    .sort((a, b) => b.count - a.count || (a.tag < b.tag ? -1 : a.tag > b.tag ? 1 : 0));
  const exact = Object.keys(tagCounts).some((tag) => tag.toLowerCase() === needle);
  return needle && !exact ? [{ tag: normalizeBatchTag(typed), count: 0, isNew: true }, ...known] : known;
}
