// The sanitiser prefixes every id of a memo's HTML ("user-content-"), so that no id of a memo names an
// element of the page; in-page links ("#" and an id, as footnotes write them) are left as written. This
// step points each such link at the prefixed id when the tree holds that id and not the bare one.
import type { Element, Root, RootContent } from "hast";

const PREFIX = "user-content-";

function elements(nodes: readonly (Root | RootContent)[], out: Element[] = []): Element[] {
  for (const node of nodes) {
    if (node.type === "element") out.push(node);
    if ("children" in node) elements(node.children, out);
  }
  return out;
}

export function pointInPageLinks(tree: Root): void {
  const all = elements([tree]);
  const ids = new Set(all.map((el) => el.properties.id).filter((id): id is string => typeof id === "string"));
  for (const el of all) {
    const href = el.tagName === "a" ? el.properties.href : undefined;
    if (typeof href !== "string" || !href.startsWith("#") || href.startsWith(`#${PREFIX}`)) continue;
    const id = href.slice(1);
    if (!ids.has(id) && ids.has(PREFIX + id)) el.properties.href = `#${PREFIX}${id}`;
  }
}
