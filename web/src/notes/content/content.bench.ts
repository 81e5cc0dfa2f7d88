import { bench, describe } from "vitest";
import * as c from "./index";

// A memo of about 200 KB with front matter, links, tags, anchors, footnotes and attachment markers.
const paragraph = [
  "Notes on [[memo:abc123|the plan]] and [[Trip ideas]] with `inline [[memo:code]]` #work #travel/2024 ^b{n}",
  "- [ ] call **Ann** about _dates_ [^{n}] see [link](https://example.test/a) <!--img:attachments/img{n} width=40-->",
  "> quoted ![[memo:xyz#^h1]] and more text to make the line longer than most lines are in practice",
  "",
].join("\n");
const body = Array.from({ length: 600 }, (_, n) => paragraph.replaceAll("{n}", String(n))).join("\n");
const notes = Array.from({ length: 600 }, (_, n) => `[^${n}]: footnote ${n}`).join("\n");
const memo = `---\ntitle: Big memo\ntags: [a, b]\nsource: web\n---\n\n${body}\n${notes}\n`;
const time = { time: 200 };

describe(`memo of ${Math.round(memo.length / 1024)} KB`, () => {
  bench("parseFrontMatter", () => void c.parseFrontMatter(memo), time);
  bench("findWikiLinks (code masked)", () => void c.findDistinctWikiLinks(memo), time);
  bench("findTitleLinks", () => void c.findTitleLinks(memo), time);
  bench("stripWikiLinks", () => void c.stripWikiLinks(memo), time);
  bench("renameMemoLinks", () => void c.renameMemoLinks(memo, "abc123", "zzz"), time);
  bench("listAnchors", () => void c.listAnchors(memo), time);
  bench("parseFootnotes (uncached)", () => void c.parseFootnotes(`${memo} `), time);
  bench("collectMarkerNames", () => void c.collectMarkerNames(memo), time);
  bench("localMemoTags", () => void c.localMemoTags(memo), time);
  bench("collectContentTags", () => void c.collectContentTags(memo), time);
  bench("contentSummary", () => void c.contentSummary(memo), time);
  bench("markdownToPlainText", () => void c.markdownToPlainText(memo), time);
});
