import { expect, test } from "vitest";
import * as c from "./index";

// The editor runs these on every keystroke: a long hostile line must finish at once, not backtrack for ever.
const LENGTH = 100_000;
const lines: [string, string][] = [
  ["memo link starts", "[[memo:a#".repeat(LENGTH / 9)],
  ["uid runs", `[[memo:${"a-".repeat(LENGTH / 2)}`],
  ["title link starts", "[[".repeat(LENGTH / 2)],
  ["footnote starts", "[^".repeat(LENGTH / 2)],
  ["image starts", "![".repeat(LENGTH / 2)],
  ["marker blanks", `<!--img:attachments/a${" ".repeat(LENGTH)}x`],
  ["video marker blanks", `<!--video:attachments/a${" poster:attachments/b".repeat(LENGTH / 21)}`],
  ["hashes", "#".repeat(LENGTH)],
  ["tag runs", "#a".repeat(LENGTH / 2)],
  ["emphasis", "*_~`".repeat(LENGTH / 4)],
  ["blanks then text", `${" ".repeat(LENGTH)}x`],
  ["anchor ids", `x ${"^a".repeat(LENGTH / 2)}`],
  ["front matter key blanks", `---\nkey${" ".repeat(LENGTH)}x\n---`],
  ["backtick runs", Array.from({ length: 2000 }, (_, i) => "`".repeat((i % 40) + 1)).join(" ")],
];

test.each(lines)(
  "%s",
  (_, line) => {
    const content = `${line}\n${line}`;
    c.findWikiLinks(content);
    c.findDistinctWikiLinks(content);
    c.stripWikiLinks(content);
    c.removeMemoLinks(content);
    c.renameMemoLinks(content, "a", "b");
    c.findUnlinkedMention(content, "a");
    c.findTitleLinks(content);
    c.resolveTitleLinks(content, "a", "b");
    c.parseMemoEmbedLine(line);
    c.parseBoardEmbedLine(line);
    c.parseVideoLinkLine(line);
    c.listAnchors(content);
    c.ensureBlockAnchor(content, 1);
    c.parseFootnotes(content);
    c.insertFootnote(content, 0);
    c.collectMarkerNames(content);
    c.relinkAttachmentMarkers(content, new Map([["attachments/a", "attachments/b"]]));
    c.imageMarkerLineName(line);
    c.localMemoTags(content);
    c.collectContentTags(content);
    c.addInlineTags(content, ["t"]);
    c.appendTagsAtEnd(content, ["t"]);
    c.parseFrontMatter(content);
    c.contentSummary(content);
    expect(c.titleFromContent(content, 10).length).toBeLessThanOrEqual(11);
  },
  20_000,
);
