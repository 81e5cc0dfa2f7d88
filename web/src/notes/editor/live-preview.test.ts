// @vitest-environment jsdom
import { markdown, markdownLanguage } from "@codemirror/lang-markdown";
import { ensureSyntaxTree } from "@codemirror/language";
import { EditorState } from "@codemirror/state";
import { EditorView } from "@codemirror/view";
import { afterEach, expect, it } from "vitest";
import { livePreview } from "./live-preview";

const views: EditorView[] = [];
afterEach(() => {
  for (const view of views.splice(0)) view.destroy();
});

const DOC = '# Title\n\n**bold** *it* `code` [site](https://x.org "t") [[memo:abc|Alias]] #tag ![pic](p.png)\n\n```\n#no-tag\n```';

function open(caret: number, doc = DOC) {
  const state = EditorState.create({
    doc,
    selection: { anchor: caret },
    extensions: [markdown({ base: markdownLanguage }), livePreview],
  });
  ensureSyntaxTree(state, state.doc.length, 5000);
  const view = new EditorView({ state, parent: document.body });
  views.push(view);
  // A no-op transaction lets the plugin see the finished parse.
  view.dispatch({});
  return [...view.contentDOM.querySelectorAll(".cm-line")].map((line) => line.textContent);
}

it("hides the marks of lines the caret is not on and keeps them on the caret's line", () => {
  const away = open(DOC.length);
  expect(away[0]).toBe("Title");
  expect(away[2]).toBe("bold it code site Alias #tag pic");
  const on = open(DOC.indexOf("**"));
  expect(on[0]).toBe("Title");
  expect(on[2]).toBe('**bold** *it* `code` [site](https://x.org "t") [[memo:abc|Alias]] #tag ![pic](p.png)');
  expect(open(0)[0]).toBe("# Title");
});

it("styles headings, emphasis, code, links, memo links and tags, but no tag inside code", () => {
  open(DOC.length);
  const text = (selector: string) => [...document.querySelectorAll(selector)].map((n) => n.textContent);
  expect(document.querySelector(".cm-line.cm-lp-h1")?.textContent).toBe("Title");
  expect(text(".cm-lp-strong")).toEqual(["bold"]);
  expect(text(".cm-lp-em")).toEqual(["it"]);
  expect(text(".cm-lp-code")).toEqual(["code"]);
  expect(text(".cm-lp-memo-link").join("")).toBe("Alias");
  expect(text(".cm-lp-tag")).toEqual(["#tag"]);
});

it("draws a leading front-matter block as front matter, never as a heading, and what follows as usual", () => {
  const doc = "---\nai: generated\n---\n# Body\n\nwords #tag";
  expect(open(doc.length, doc)).toEqual(["---", "ai: generated", "---", "Body", "", "words #tag"]);
  const lines = (selector: string) => [...document.querySelectorAll(selector)].map((n) => n.textContent);
  expect(lines(".cm-line.cm-lp-front-matter")).toEqual(["---", "ai: generated", "---"]);
  expect(lines(".cm-line.cm-lp-h")).toEqual(["Body"]);
  // Without its closing line the block is no front matter.
  for (const view of views.splice(0)) view.destroy();
  open(0, "---\nai: generated");
  expect(lines(".cm-line.cm-lp-front-matter")).toEqual([]);
});
