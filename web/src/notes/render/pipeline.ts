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
import { memoSanitizeSchema } from "./sanitize-schema";

/** Code blocks in these languages are left uncoloured (diagrams are drawn instead). */
export const DIAGRAM_LANGUAGES = ["mermaid"];

const processor = unified()
  .use(remarkParse)
  .use(remarkGfm)
  .use(remarkMath)
  .use(remarkMemoSyntax)
  .use(remarkRehype, { allowDangerousHtml: true })
  .use(rehypeRaw)
  .use(rehypeSanitize, memoSanitizeSchema)
  .use(rehypeKatex, { strict: "ignore" })
  .use(rehypeHighlight, { plainText: DIAGRAM_LANGUAGES });

/** The body the renderer shows: the content after a well-formed front matter, the whole content otherwise. */
export function renderedBody(content: string): string {
  const fm = parseFrontMatter(content);
  return fm.kind === "ok" ? fm.body : content;
}

/** The sanitised HTML tree of a memo content. */
export function memoTree(content: string): Root {
  return processor.runSync(processor.parse(renderedBody(content))) as Root;
}
