// What the composer's two suggestion popups offer and write: tags after "#", memo links after "[[".
import { memoNamePrefix, titleFromContent, type Memo } from "../content";

export interface MemoLinkItem {
  uid: string;
  title: string;
}

const MAX_ITEMS = 8;
const MAX_TITLE = 40;

export function filterTags(tags: readonly string[], query: string): string[] {
  return tags.filter((tag) => tag.toLowerCase().includes(query) && tag.toLowerCase() !== query).slice(0, MAX_ITEMS);
}

export function filterMemoLinks(items: readonly MemoLinkItem[], query: string): MemoLinkItem[] {
  return items.filter((item) => item.title.toLowerCase().includes(query)).slice(0, MAX_ITEMS);
}

/** One suggestion per memo: its uid and its title (the memo format's title from content). */
export function memoLinkItems(rarid: readonly Memo[]): MemoLinkItem[] {
  const out: MemoLinkItem[] = [];
  for (const memo of rarid) {
    if (!memo.name?.startsWith(memoNamePrefix)) continue;
    const title = titleFromContent(memo.content ?? "", MAX_TITLE);
    if (title) out.push({ uid: memo.name.slice(memoNamePrefix.length), title });
  }
  return out;
}

export const tagText = (tag: string) => `#${tag} `;

/**
 * A memo link with the title as its alias: characters that would end the link and the title's tags left out (a tag in
 * the alias would become a tag of the linking memo); no alias when nothing is left.
 */
export function memoLinkText(item: MemoLinkItem): string {
  const alias = item.title
    .replace(/[\]|\r\n]/g, " ")
    .replace(/(^|\s)#[^#\s]\S*/g, "$1")
    .replace(/\s+/g, " ")
    .trim();
  return alias === "" ? `[[memo:${item.uid}]] ` : `[[memo:${item.uid}|${alias}]] `;
}
