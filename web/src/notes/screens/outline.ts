// The headings of a memo as the renderer draws them: the outline tab of the side pane.
import type { Element, ElementContent, Root, RootContent } from "hast";
import { memoTree } from "../render";

export interface OutlineEntry {
  level: number;
  text: string;
}

const HEADING = /^h([1-6])$/;

function textOf(node: ElementContent | RootContent): string {
  if (node.type === "text") return node.value;
  return node.type === "element" ? node.children.map(textOf).join("") : "";
}

function collect(nodes: (RootContent | ElementContent)[], out: OutlineEntry[]): void {
  for (const node of nodes) {
    if (node.type !== "element") continue;
    const m = HEADING.exec((node as Element).tagName);
    if (m) out.push({ level: Number(m[1]), text: textOf(node).trim() });
    // The footnotes' section brings a heading of the renderer's own, not of the memo.
    else if (node.properties.dataFootnotes === undefined) collect(node.children, out);
  }
}

export function memoOutline(content: string): OutlineEntry[] {
  const out: OutlineEntry[] = [];
  collect((memoTree(content) as Root).children, out);
  return out;
}
