// A paragraph that is only a memo embed ("!" and a memo link, alone on its line) stands for the linked
// memo, or its anchored block: it becomes a `memo-embed` element, which the renderer fills with that
// memo's content. The link's text stays inside it for a reader that cannot draw the memo.
import type { Paragraph, Root, Text } from "mdast";
import { visit } from "unist-util-visit";
import { parseMemoEmbedLine } from "../content";

/** The unified plugin; runs before the memo syntax cuts the text into links and tags. */
export function remarkMemoEmbeds() {
  return (tree: Root) => {
    visit(tree, "paragraph", (node: Paragraph) => {
      const only = node.children.length === 1 ? node.children[0] : undefined;
      const embed = only?.type === "text" ? parseMemoEmbedLine((only as Text).value) : undefined;
      if (!embed) return;
      node.data = { hName: "memo-embed", hProperties: { dataUid: embed.uid, dataAnchor: embed.anchor, dataAlias: embed.alias } };
      (only as Text).value = (only as Text).value.trim().slice(1);
    });
  };
}
