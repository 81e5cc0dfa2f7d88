// Code blocks coloured by highlight.js, with its style sheet; diagram blocks stay as they are.
import "highlight.js/styles/github.css";
import rehypeHighlight from "rehype-highlight";
import { unified } from "unified";
import { DIAGRAM_LANGUAGES } from "./needs";

export const step = unified().use(rehypeHighlight, { plainText: DIAGRAM_LANGUAGES });
