import { describe, expect, test } from "vitest";
import * as c from "./index";

describe("ids", () => {
  test.each([
    ["a", true],
    ["abc-1", true],
    ["abc-", false],
    ["-abc", false],
    ["a_b", false],
    ["", false],
  ])("uid %j", (uid, ok) => {
    expect(c.isMemoUid(uid)).toBe(ok);
  });

  test("device ids are 22 characters of digits and letters, one random byte each modulo 62", () => {
    expect(c.newDeviceId(() => Uint8Array.from({ length: 22 }, (_, i) => [0, 10, 36, 61, 62, 255][i % 6]))).toBe(
      "0Aaz07".repeat(4).slice(0, 22),
    );
    for (let i = 0; i < 50; i += 1) expect(c.newDeviceId()).toMatch(/^[0-9A-Za-z]{22}$/);
  });
});

describe("title links and embeds", () => {
  test("finding title links", () => {
    const found = c.findTitleLinks("[[Plan]] [[new:Trip|go]] [[|Fresh]] [[memo:x]] [[board:y]] [[  ]] [[a\nb]]");
    expect(found.map((l) => [l.title, l.alias])).toEqual([
      ["Plan", ""],
      ["new:Trip", "go"],
      ["Fresh", ""],
    ]);
  });

  test("building and resolving title links", () => {
    expect(c.newNoteLink(" [a]|b ")).toBe("[[new:ab]]");
    expect(c.newNoteLink("[]|")).toBe("[]|");
    expect(c.newNoteLink("T", " x|y ")).toBe("[[new:T|xy]]");
    expect(c.titleLink("|")).toBe("");
    const content = "[[Trip]] [[new:Trip|go]] [[|Trip]] `[[Trip]]` [[Other]]";
    expect(c.resolveTitleLinks(content, "new:Trip", "u1")).toBe("[[memo:u1]] [[memo:u1|go]] [[memo:u1]] `[[Trip]]` [[Other]]");
  });

  test.each([
    ["  ![[memo:a1#^x|Alias ]] ", { uid: "a1", anchor: "^x", alias: "Alias" }],
    ["![[memo:a1]] more", undefined],
    ["![[memo:a-]]", undefined],
  ])("memo embed line %j", (line, embed) => {
    expect(c.parseMemoEmbedLine(line)).toEqual(embed);
  });

  test("board embed lines", () => {
    expect(c.parseBoardEmbedLine(" ![[board:b-2]]")).toEqual({ uid: "b-2" });
    expect(c.parseBoardEmbedLine("![[board:b-]]")).toBeUndefined();
  });
});

describe("plain text, summaries and titles", () => {
  test("plain text of Markdown", () => {
    const md =
      "# Head\n> quote **bold** _it_ snake_case ~~gone~~ `code`\n- [x] task [link](http://x) ![img](http://i) [^1] [[memo:a|Al]]\n<!--img:attachments/a-->";
    expect(c.markdownToPlainText(md)).toBe("Head quote bold it snake_case gone code task link Al");
  });

  test("summary leaves out front matter, footnote definitions and tag runs at both ends", () => {
    const content = "---\ntitle: x\n---\n#a #b Start here[^1]\n```\nlet x = 1;\n```\nend #c\n\n[^1]: note";
    expect(c.contentSummary(content)).toBe("Start here let x = 1; end");
    expect(c.contentSummary("#only #tags")).toBe("#only #tags");
    expect(c.contentSummary("---\nbad\n---\nBody")).toBe("--- bad --- Body");
  });

  test("labels, subtitles, snippets and titles", () => {
    const target = "First **line** ^top\nSecond line\n\nblock text ^k";
    expect(c.memoLinkLabel({ alias: " [[memo:z|A]]  b ", anchor: "" }, target)).toBe("A b");
    expect(c.memoLinkLabel({ alias: "", anchor: "^k" }, target)).toBe("block text");
    expect(c.memoLinkLabel({ alias: "", anchor: "^missing" }, target)).toBe("First line");
    expect(c.shortMemoLinkLabel({ alias: "x".repeat(30), anchor: "" }, "")).toBe(`${"x".repeat(24)}…`);
    expect(c.longMemoLinkLabel({ alias: "", anchor: "^k" }, target)).toBe("block text #^k");
    expect(c.memoSubtitle(target, "May 1")).toBe("Second line");
    expect(c.memoSubtitle("one", "May 1")).toBe("May 1");
    expect(c.deviceSnippet(`${"y".repeat(120)}\nnext`)).toBe("y".repeat(100));
    expect(c.titleFromContent("## [x] link\n- 你好。世界\n", 10)).toBe("你好");
    expect(c.titleFromContent("!Wow", 10)).toBe("!Wow");
    expect(c.titleFromContent("A long title here", 6)).toBe("A long…");
  });
});

describe("CRLF content keeps CRLF through every write", () => {
  const content = "---\r\ntitle: t\r\ntags:\r\n  - a\r\n---\r\n\r\nBody [[memo:old]] #x [^1]\r\npara\r\n\r\n[^1]: n\r\n";
  const writes: [string, (s: string) => string][] = [
    ["set a property", (s) => c.setFrontMatterProperty(s, "tags", ["b", "c"])],
    ["set a scalar", (s) => c.setFrontMatterProperty(s, "title", "u")],
    ["remove a property", (s) => c.removeFrontMatterProperty(s, "title")],
    ["replace the front matter", (s) => c.replaceFrontMatter(s, "---\nsource: x\n---")],
    ["put a front matter first", (s) => c.replaceFrontMatter(c.replaceFrontMatter(s, ""), "---\nsource: x\n---")],
    ["mark as generated", (s) => c.markAiGenerated(s).content],
    ["insert a footnote", (s) => c.insertFootnote(s, 10).content],
    ["remove a footnote", (s) => c.removeFootnote(s, "1")],
    ["add inline tags", (s) => c.addInlineTags(s, ["n"])],
    ["add inline tags on a new line", (s) => c.addInlineTags(c.replaceFrontMatter(s, ""), ["n"])],
    ["append tags", (s) => c.appendTagsAtEnd(s, ["n"])],
    ["rename links", (s) => c.renameMemoLinks(s, "old", "new")],
    ["resolve title links", (s) => c.resolveTitleLinks(`${s}[[T]]\r\n`, "T", "u")],
    ["remove links", (s) => c.removeMemoLinks(s)],
    ["remove audio lines", (s) => c.removeAudioMarkerLines(`${s}<!--audio:attachments/a-->\r\n\r\n\r\nx`)],
    [
      "relink markers",
      (s) => c.relinkAttachmentMarkers(`${s}<!--img:attachments/a-->\r\n`, new Map([["attachments/a", "attachments/b"]])).content,
    ],
  ];
  test.each(writes)("%s", (_, write) => {
    const out = write(content);
    expect(out).not.toBe(content);
    expect(out.replaceAll("\r\n", "")).not.toContain("\n");
  });
});
