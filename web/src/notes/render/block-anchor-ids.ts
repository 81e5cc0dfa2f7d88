// A block's anchor ("^" and an id at the end of one of its lines) is the reader's to follow, not to read:
// this step takes it off the paragraph or heading that carries it and gives that block (or its list item) the id (the
// sanitiser prefixes it, as every id of a memo). Anchors inside emphasis, links or code stay text.
import type { Parent, Root, RootContent, Text } from "mdast";
import { visit } from "unist-util-visit";
import { lineAnchor, lineWithoutAnchor } from "../content";

/** Whether the text node reaches the end of its line: the block ends or a new line follows it. */
function endsLine(block: Parent, at: number): boolean {
  const next = block.children[at + 1] as RootContent | undefined;
  return next === undefined || next.type === "break" || (next.type === "text" && next.value.startsWith("\n"));
}

/** Takes the anchors off one block's lines; answers the first anchor's id. */
function takeAnchors(block: Parent): string | undefined {
  let first: string | undefined;
  block.children.forEach((child, at) => {
    if (child.type !== "text") return;
    const lines = (child as Text).value.split("\n");
    const last = lines.length - 1;
    child.value = lines
      .map((line, k) => {
        const atLineEnd = k < last || endsLine(block, at);
        const atLineStartOrBlank = k > 0 || at === 0 || !line.startsWith("^");
        const id = atLineEnd && atLineStartOrBlank ? lineAnchor(line) : undefined;
        if (id === undefined) return line;
        first ??= id;
        return lineWithoutAnchor(line);
      })
      .join("\n");
  });
  return first;
}

/** The unified plugin. */
export function remarkBlockAnchorIds() {
  return (tree: Root) => {
    visit(tree, ["paragraph", "heading"], (node, index, parent) => {
      const id = takeAnchors(node as Parent);
      if (id === undefined) return;
      // A list item's first paragraph disappears into the item in a tight list: the item carries the id.
      const carrier = parent?.type === "listItem" && index === 0 ? parent : node;
      carrier.data = { ...carrier.data, hProperties: { ...(carrier.data as { hProperties?: object } | undefined)?.hProperties, id } };
    });
  };
}
