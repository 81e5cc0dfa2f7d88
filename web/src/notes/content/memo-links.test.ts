import { describe, expect, test } from "vitest";
import { maskCodeSimple } from "./code-mask";
import {
  WIKI_LINK_PATTERN,
  findDistinctWikiLinks,
  findUnlinkedMention,
  findWikiLinks,
  linkExcerpts,
  removeMemoLinks,
  renameMemoLinks,
  stripWikiLinks,
} from "./memo-links";

describe("memo links", () => {
  test.each([
    ["[[memo:a]]", { uid: "a", anchor: "", alias: "" }],
    ["[[memo:abc-1#^b3| Alias ]]", { uid: "abc-1", anchor: "^b3", alias: "Alias" }],
    ["[[memo:abc|]]", { uid: "abc", anchor: "", alias: "" }],
    ["[[memo:abc-]]", undefined],
    ["[[memo:-abc]]", undefined],
    ["[[memo:abc#]]", undefined],
    ["[[memo:ab c]]", undefined],
    ["[[memo:abc#x\ny]]", undefined],
  ])("%j", (text, expected) => {
    const found = findWikiLinks(text);
    expect(found[0] && { uid: found[0].uid, anchor: found[0].anchor, alias: found[0].alias }).toEqual(expected);
    // The exported pattern reads the same grammar as the scanner.
    const m = [...text.matchAll(WIKI_LINK_PATTERN)][0];
    expect(m && { uid: m[1], anchor: m[2] ?? "", alias: (m[3] ?? "").trim() }).toEqual(expected);
  });

  test("links in inline code are ignored once code is masked; distinct links keep the first of each uid and anchor", () => {
    const content = "`[[memo:x]]` [[memo:y]] [[memo:y#^a]] [[memo:y|again]]\n```\n[[memo:z]]\n```";
    expect(findWikiLinks(maskCodeSimple(content)).map((l) => l.uid)).toEqual(["y", "y", "y"]);
    expect(findDistinctWikiLinks(content).map((l) => [l.uid, l.anchor, l.raw])).toEqual([
      ["y", "", "[[memo:y]]"],
      ["y", "^a", "[[memo:y#^a]]"],
    ]);
  });

  test("renaming leaves links to longer uids that begin with the old one, and code, untouched", () => {
    const content = "[[memo:ab]] [[memo:abc]] [[memo:ab#^x]] [[memo:ab|t]] `[[memo:ab]]`";
    expect(renameMemoLinks(content, "ab", "zz")).toBe("[[memo:zz]] [[memo:abc]] [[memo:zz#^x]] [[memo:zz|t]] `[[memo:ab]]`");
    expect(renameMemoLinks(content, "ab", "")).toBe(content);
    expect(renameMemoLinks(content, "ab", "ab")).toBe(content);
  });

  test("stripping replaces links by their aliases outside code, also links a replacement forms", () => {
    expect(stripWikiLinks("see [[memo:a|Alpha]] and [[memo:b]] `[[memo:c|C]]`")).toBe("see Alpha and  `[[memo:c|C]]`");
    expect(stripWikiLinks("[[memo:a|[[memo:b|x]]]]")).toBe("x");
  });

  test.each([
    ["a [[memo:x]] b", "a b"],
    ["[[memo:x]]  b", "b"],
    ["  [[memo:x]] b", "b"],
    ["a[[memo:x]] b", "a b"],
    ["a[[memo:x]]b", "ab"],
    ["line [[memo:x]]\n\n\n\nnext", "line\n\nnext"],
    ["line [[memo:x]]\r\nnext", "line\r\nnext"],
  ])("removing links from %j", (content, expected) => {
    expect(removeMemoLinks(content)).toBe(expected);
  });

  test("excerpts are the linking paragraphs, trimmed and cut to 200 characters", () => {
    const long = `${"x".repeat(250)} [[memo:t]]`;
    const content = `one [[memo:t]]\nstill one\n\n\`[[memo:t]]\`\n\n${long}\n\nnone\n\n[[memo:t]] a\n\n[[memo:t]] b`;
    expect(linkExcerpts(content, "t")).toEqual(["one [[memo:t]]\nstill one", `${"x".repeat(200)}…`, "[[memo:t]] a"]);
  });

  test.each([
    ["a Topic here", "Topic", 2],
    ["`Topic` [[memo:x|Topic]] #Topic #x/Topic Topic", "Topic", 41],
    ["#tag-Topic", "Topic", -1],
    ["", "Topic", -1],
    ["Topic", "", -1],
  ])("unlinked mention in %j", (content, text, expected) => {
    expect(findUnlinkedMention(content, text)).toBe(expected);
  });
});
