// Memo Markdown to a sanitised HTML tree: CommonMark with the GitHub extensions and math, the memo
// syntax, raw HTML parsed and then sanitised, math typeset by KaTeX and code coloured by highlight.js.
import type { Root } from "hast";
import rehypeHighlight from "rehype-highlight";
import rehypeKatex from "rehype-katex";
import rehypeRaw from "rehype-raw";
import rehypeSanitize from "rehype-sanitize";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { unified } from "unified";
import { parseFrontMatter } from "../content";
import { remarkMemoSyntax } from "./memo-syntax";
import { remarkInlineOnly, rehypeUnwrapParagraphs } from "./inline-only";
import { memoSanitizeSchema } from "./sanitize-schema";

/** Code blocks in these languages are left uncoloured (diagrams are drawn instead). */
export const DIAGRAM_LANGUAGES = ["mermaid"];

/** The whole chain; with `raw` the HTML written in the content is parsed (then sanitised). */
function chain(raw: boolean) {
  const base = unified()
    .use(remarkParse)
    .use(remarkGfm)
    .use(remarkMath)
    .use(remarkMemoSyntax)
    .use(remarkRehype, { allowDangerousHtml: raw });
  return (raw ? base.use(rehypeRaw) : base)
    .use(rehypeSanitize, memoSanitizeSchema)
    .use(rehypeKatex, { strict: "ignore" })
    .use(rehypeHighlight, { plainText: DIAGRAM_LANGUAGES });
}

// Parsing HTML again is the dearest step: a content without "<" holds no HTML and skips it.
const withHtml = chain(true);
const withoutHtml = chain(false);

// One line of memo text as its phrasing alone: raw HTML and block syntax stay as they were written.
const inline = unified()
  .use(remarkParse)
  .use(remarkGfm)
  .use(remarkMath)
  .use(remarkInlineOnly)
  .use(remarkMemoSyntax)
  .use(remarkRehype)
  .use(rehypeUnwrapParagraphs)
  .use(rehypeSanitize, memoSanitizeSchema)
  .use(rehypeKatex, { strict: "ignore" });

/** Trees of recently drawn contents, by the content itself: an edited memo never finds its old tree. */
export const TREE_CACHE_SIZE = 300;
const cache = new Map<string, Root>();

/** The body the renderer shows: the content after a well-formed front matter, the whole content otherwise. */
export function renderedBody(content: string): string {
  const fm = parseFrontMatter(content);
  return fm.kind === "ok" ? fm.body : content;
}

/** Whether the tree of this content is ready (asking does not make it more recent). */
export function hasMemoTree(content: string): boolean {
  return cache.has(content);
}

/** The sanitised HTML tree of a memo content. */
export function memoTree(content: string): Root {
  const hit = cache.get(content);
  if (hit) {
    cache.delete(content);
    cache.set(content, hit);
    return hit;
  }
  const body = renderedBody(content);
  const processor = body.includes("<") ? withHtml : withoutHtml;
  const tree = processor.runSync(processor.parse(body)) as Root;
  cache.set(content, tree);
  if (cache.size > TREE_CACHE_SIZE) cache.delete(cache.keys().next().value as string);
  return tree;
}

/** The sanitised HTML tree of a text read as inline Markdown (emphasis, code, links, tags, math). */
export function memoInlineTree(text: string): Root {
  return inline.runSync(inline.parse(text)) as Root;
}
