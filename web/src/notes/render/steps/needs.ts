// Which of the loaded-on-demand steps a sanitised tree needs.
import type { Element, Root } from "hast";
import { visit } from "unist-util-visit";

/** Code blocks in these languages are left uncoloured (diagrams are drawn instead). */
export const DIAGRAM_LANGUAGES = ["mermaid"];

const classesOf = (node: Element): string[] => {
  const list = node.properties.className;
  return Array.isArray(list) ? list.map(String) : [];
};

/** A math element, as the typesetter finds them. */
const isMath = (classes: string[]) => classes.some((c) => c === "language-math" || c === "math-display" || c === "math-inline");

/** The language a code block is coloured in (the sanitiser leaves a code element no other class); none for math and diagrams. */
function codeLanguage(classes: string[]): string | undefined {
  const language = classes.find((c) => c.startsWith("language-"))?.slice("language-".length);
  return language && language !== "math" && !DIAGRAM_LANGUAGES.includes(language) ? language : undefined;
}

export function stepsNeeded(tree: Root): { math: boolean; code: boolean } {
  const needs = { math: false, code: false };
  visit(tree, "element", (node, _index, parent) => {
    const classes = classesOf(node);
    if (isMath(classes)) needs.math = true;
    else if (node.tagName === "code" && parent?.type === "element" && parent.tagName === "pre" && codeLanguage(classes)) needs.code = true;
  });
  return needs;
}
