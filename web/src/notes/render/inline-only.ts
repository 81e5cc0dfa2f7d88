// The parts of the pipeline that keep a text to its phrasing: the parser reads no block syntax and no
// raw HTML (both stay text as written), and the paragraphs the text still falls into are unwrapped.
import type { Root as HastRoot } from "hast";
import type { Processor } from "unified";

/** Every construct of the parser that starts a block, plus raw HTML (which then stays text). */
const NOT_INLINE = [
  "blockQuote",
  "codeFenced",
  "codeIndented",
  "definition",
  "gfmFootnoteDefinition",
  "headingAtx",
  "htmlFlow",
  "htmlText",
  "list",
  "mathFlow",
  "setextUnderline",
  "table",
  "thematicBreak",
];

/** The unified plugin that switches those constructs off. */
export function remarkInlineOnly(this: Processor) {
  const data = this.data() as { micromarkExtensions?: unknown[] };
  (data.micromarkExtensions ??= []).push({ disable: { null: NOT_INLINE } });
}

/** The unified plugin that puts the paragraphs' contents in their place. */
export function rehypeUnwrapParagraphs() {
  return (tree: HastRoot) => {
    tree.children = tree.children.flatMap((node) => (node.type === "element" && node.tagName === "p" ? node.children : [node]));
  };
}
