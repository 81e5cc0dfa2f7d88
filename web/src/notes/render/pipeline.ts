// Memo Markdown to a sanitised HTML tree: CommonMark with the GitHub extensions and math, the memo
// syntax, raw HTML parsed and then sanitised, math typeset by KaTeX and code coloured by highlight.js
// (the last three load when a content first needs them, see lazy-steps.ts).
import type { Root } from "hast";
import rehypeSanitize from "rehype-sanitize";
import remarkGfm from "remark-gfm";
import remarkMath from "remark-math";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { unified } from "unified";
import { parseFrontMatter } from "../content";
import { codeStep, mathStep, rawHtmlStep } from "./lazy-steps";
import { remarkMemoSyntax } from "./memo-syntax";
import { remarkBlockAnchorIds } from "./block-anchor-ids";
import { remarkMemoEmbeds } from "./memo-embeds";
import { remarkInlineOnly, rehypeUnwrapParagraphs } from "./inline-only";
import { pointInPageLinks } from "./in-page-hrefs";
import { memoSanitizeSchema } from "./sanitize-schema";
import { stepsNeeded } from "./steps/needs";

export { DIAGRAM_LANGUAGES } from "./steps/needs";

/**
 * Markdown to its HTML tree; with `raw` the HTML written in the content stays in it as raw nodes. The
 * footnotes' ids get their "user-content-" prefix once, from the sanitiser, as every other id does;
 * their links follow (`pointInPageLinks`).
 */
const toHtmlTree = (raw: boolean) =>
  unified()
    .use(remarkParse)
    .use(remarkGfm)
    .use(remarkMath)
    .use(remarkBlockAnchorIds)
    .use(remarkMemoEmbeds)
    .use(remarkMemoSyntax)
    .use(remarkRehype, { allowDangerousHtml: raw, clobberPrefix: "" });

// Parsing HTML again is the dearest step: a content without "<" holds no HTML and skips it.
const withHtml = toHtmlTree(true);
const withoutHtml = toHtmlTree(false);
const sanitize = unified().use(rehypeSanitize, memoSanitizeSchema);

// One line of memo text as its phrasing alone: raw HTML and block syntax stay as they were written.
const inline = unified()
  .use(remarkParse)
  .use(remarkGfm)
  .use(remarkMath)
  .use(remarkInlineOnly)
  .use(remarkMemoSyntax)
  .use(remarkRehype)
  .use(rehypeUnwrapParagraphs)
  .use(rehypeSanitize, memoSanitizeSchema);

/**
 * Typesets the math and colours the code of a sanitised tree, in that order; answers whether the tree
 * is whole. It is not while a step it needs (or the raw HTML step, `rawMissing`) is still loading:
 * then it stays as it is, to be drawn again once the step has loaded.
 */
function finish(tree: Root, rawMissing = false): boolean {
  const needs = stepsNeeded(tree);
  const math = needs.math ? mathStep.get() : undefined;
  const code = needs.code ? codeStep.get() : undefined;
  if (rawMissing || (needs.math && !math) || (needs.code && !code)) return false;
  math?.runSync(tree);
  code?.runSync(tree);
  return true;
}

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

/** The sanitised HTML tree of a memo content (kept once it is whole). */
export function memoTree(content: string): Root {
  const hit = cache.get(content);
  if (hit) {
    cache.delete(content);
    cache.set(content, hit);
    return hit;
  }
  const body = renderedBody(content);
  const html = body.includes("<");
  const raw = html ? rawHtmlStep.get() : undefined;
  const processor = raw ? withHtml : withoutHtml;
  let tree = processor.runSync(processor.parse(body)) as Root;
  if (raw) tree = raw.runSync(tree) as Root;
  tree = sanitize.runSync(tree) as Root;
  pointInPageLinks(tree);
  if (!finish(tree, html && !raw)) return tree;
  cache.set(content, tree);
  if (cache.size > TREE_CACHE_SIZE) cache.delete(cache.keys().next().value as string);
  return tree;
}

/** The sanitised HTML tree of a text read as inline Markdown (emphasis, code, links, tags, math). */
export function memoInlineTree(text: string): Root {
  const tree = inline.runSync(inline.parse(text)) as Root;
  finish(tree);
  return tree;
}
