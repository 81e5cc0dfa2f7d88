// Math typeset by KaTeX, with its style sheet.
import "katex/dist/katex.min.css";
import rehypeKatex from "rehype-katex";
import { unified } from "unified";

export const step = unified().use(rehypeKatex, { strict: "ignore" });
