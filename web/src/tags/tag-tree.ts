// Tag lists and trees from the user's tag counts, and the path arithmetic of hierarchical tags.

export type TagCounts = Readonly<Record<string, number>>;

export interface TagNode {
  /** The last path segment. */
  key: string;
  /** The full path. */
  text: string;
  amount: number;
  displayText?: string;
  children: TagNode[];
}

export const isAtOrBelow = (tag: string, root: string) => tag === root || tag.startsWith(`${root}/`);

/** `tag` with its `from` prefix replaced by `to` (for tags at or below `from`), else unchanged. */
export const movedTag = (tag: string, from: string, to: string) => (isAtOrBelow(tag, from) ? to + tag.slice(from.length) : tag);

/** Split at "/", trim each part, drop empty parts, join with "/". */
export const normalizeTagPath = (text: string) =>
  text
    .split("/")
    .map((p) => p.trim())
    .filter(Boolean)
    .join("/");

const byName = (a: string, b: string) => (a < b ? -1 : a > b ? 1 : 0);

/** Tags by name, then by count descending (a stable sort keeps name order among equal counts). */
export function sortedTags(counts: TagCounts): string[] {
  return Object.keys(counts)
    .sort(byName)
    .sort((a, b) => (counts[b] ?? 0) - (counts[a] ?? 0));
}

/** Pinned tags (those still present) first, in pin order, then the others. */
export function splitPinned(tags: readonly string[], pinned: readonly string[]): { pinned: string[]; rest: string[] } {
  const present = new Set(tags);
  const pins = pinned.filter((p) => present.has(p));
  const pinSet = new Set(pins);
  return { pinned: pins, rest: tags.filter((t) => !pinSet.has(t)) };
}

export function buildTagTree(counts: TagCounts, branchCounts: TagCounts): TagNode[] {
  const roots: TagNode[] = [];
  const nodes = new Map<string, TagNode>();
  const amount = (text: string) => counts[text] ?? branchCounts[text] ?? 0;
  for (const tag of Object.keys(counts).sort(byName)) {
    let siblings = roots;
    let path = "";
    for (const key of tag.split("/")) {
      path = path ? `${path}/${key}` : key;
      let node = nodes.get(path);
      if (!node) {
        node = { key, text: path, amount: amount(path), children: [] };
        nodes.set(path, node);
        siblings.push(node);
      }
      siblings = node.children;
    }
  }
  const order = (list: TagNode[]) => {
    list.sort((a, b) => b.amount - a.amount || byName(a.key, b.key));
    for (const n of list) order(n.children);
  };
  order(roots);
  return roots;
}

export function findNode(roots: readonly TagNode[], text: string): TagNode | undefined {
  for (const node of roots) {
    if (node.text === text) return node;
    if (isAtOrBelow(text, node.text)) return findNode(node.children, text);
  }
  return undefined;
}

/** The sidebar's pinned group: each pinned tag found in the tree, shown with its full path. */
export function pinnedNodes(roots: readonly TagNode[], pinned: readonly string[]): TagNode[] {
  return pinned.flatMap((p) => {
    const node = findNode(roots, p);
    return node ? [{ ...node, displayText: node.text }] : [];
  });
}

/** The number of direct children of `tag` among the known tags. */
export function directChildCount(tags: Iterable<string>, tag: string): number {
  const children = new Set<string>();
  for (const t of tags) if (t.startsWith(`${tag}/`)) children.add(t.slice(tag.length + 1).split("/")[0]!);
  return children.size;
}

/** Tags a tag may merge into: every other tag except its own descendants. */
export const mergeTargets = (tags: readonly string[], tag: string) => tags.filter((t) => !isAtOrBelow(t, tag));
