import { describe, expect, test } from "vitest";
import { parseFrontMatter } from "./front-matter";
import {
  markAiGenerated,
  quoteFrontMatterValue,
  removeFrontMatterProperty,
  replaceFrontMatter,
  setFrontMatterProperty,
} from "./front-matter-edit";

const block = (...lines: string[]) => lines.join("\n");

describe("reading the front matter", () => {
  test.each([
    ["closing line within 200 lines", block("---", ...Array<string>(199).fill("title: x"), "---", "body"), "ok"],
    ["closing line as the 202nd line", block("---", ...Array<string>(200).fill("title: x"), "---", "body"), "none"],
    ["only comments between", block("---", "# a", "  # b", "---"), "none"],
    ["no closing line", block("---", "title: x"), "none"],
    ["closing with ...", block("---", "title: x", "..."), "ok"],
    ["opening not first", block("", "---", "title: x", "---"), "none"],
    ["unclosed inline array", block("---", "title: x", "tags: [a, b", "---"), "broken"],
    ["bad line", block("---", "title: x", "just text", "tags: a", "---"), "broken"],
  ])("%s", (_, content, kind) => {
    expect(parseFrontMatter(content).kind).toBe(kind);
  });

  test("errors name the first bad line and its code", () => {
    expect(parseFrontMatter(block("---", "title: x", "tags: [a", "oops", "---")).error).toEqual({ line: 3, code: "unclosed-bracket" });
    expect(parseFrontMatter(block("---", "oops", "tags: [a", "---")).error).toEqual({ line: 2, code: "bad-line" });
  });

  test("value forms, quoting, comments and duplicates", () => {
    const fm = parseFrontMatter(
      block(
        "\uFEFF---",
        'title: "Say \\"hi\\" \\\\ there"',
        "source: 'it''s'",
        "created: 2024 # when",
        "tags:",
        "  - a",
        "",
        "  - b",
        "ai: |",
        "  line one",
        "",
        "  line two",
        "title: again",
        "  more",
        'other: [x, "y, z"]',
        "---",
        "",
        "Body",
      ),
    );
    expect(fm.kind).toBe("ok");
    expect(fm.from).toBe(1);
    expect(fm.body).toBe("Body");
    const by = (key: string, n = 0) => fm.entries.filter((e) => e.key === key)[n];
    expect(by("title")).toMatchObject({ value: 'Say "hi" \\ there', quote: "double", editable: true, form: "scalar" });
    expect(by("source")).toMatchObject({ value: "it's", quote: "single", editable: true });
    expect(by("created")).toMatchObject({ value: "2024", editable: false });
    expect(by("tags")).toMatchObject({ value: ["a", "b"], form: "block-sequence", itemIndent: "  ", editable: false });
    expect(by("ai")).toMatchObject({ value: "|", form: "multiline", editable: false, raw: "ai: |\n  line one\n\n  line two\n" });
    expect(by("title", 1)).toMatchObject({ form: "duplicate", editable: false, raw: "title: again\n  more\n" });
    expect(by("other")).toMatchObject({ value: ["x", "y, z"], form: "inline-array", known: false, editable: false });
  });

  test("an empty value without items is an empty scalar; a block sequence without blank lines is editable", () => {
    const fm = parseFrontMatter(block("---", "title:", "tags:", "- a", "- b", "---"));
    expect(fm.entries.map((e) => [e.key, e.form, e.value, e.editable])).toEqual([
      ["title", "scalar", "", true],
      ["tags", "block-sequence", ["a", "b"], true],
    ]);
  });
});

describe("writing the front matter", () => {
  test.each([
    ["scalar", "title: old", "title", "new value", "title: new value"],
    ["scalar needing quotes", "title: old", "title", "a: b", 'title: "a: b"'],
    ["single-quoted stays single-quoted", "title: 'old'", "title", "it's", "title: 'it''s'"],
    ["empty value is quoted", "title: old", "title", "", 'title: ""'],
    ["inline array from text", "tags: [a]", "tags", " x, ,y ", "tags: [x, y]"],
    ["block sequence", "tags:\n  - a", "tags", ["b", "c"], "tags:\n  - b\n  - c"],
    ["list into a scalar", "source: a", "source", ["b", "c"], "source: b, c"],
    ["unknown key is left alone", "mine: a", "mine", "b", "mine: a"],
    ["not editable is left alone", "created: 1 # c", "created", "2", "created: 1 # c"],
  ])("%s", (_, entry, key, value, expected) => {
    const content = `---\n${entry}\n---\nbody`;
    expect(setFrontMatterProperty(content, key, value)).toBe(`---\n${expected}\n---\nbody`);
  });

  test("a broken front matter is never rewritten", () => {
    const content = "---\ntitle: a\ntags: [x\n---\n";
    expect(setFrontMatterProperty(content, "title", "b")).toBe(content);
  });

  test("removing the only property removes the whole front matter", () => {
    expect(removeFrontMatterProperty("---\ntitle: a\n---\n\nBody", "title")).toBe("Body");
    expect(removeFrontMatterProperty("---\ntitle: a\ntags: [x]\n---\nBody", "title")).toBe("---\ntags: [x]\n---\nBody");
  });

  test("replacing the whole block", () => {
    expect(replaceFrontMatter("Body", "---\ntitle: a\n---\n\n")).toBe("---\ntitle: a\n---\n\nBody");
    expect(replaceFrontMatter("", "---\ntitle: a\n---")).toBe("---\ntitle: a\n---\n");
    expect(replaceFrontMatter("---\ntitle: a\n---\n\nBody", "---\ntitle: b\n---")).toBe("---\ntitle: b\n---\n\nBody");
    expect(replaceFrontMatter("---\ntitle: a\n---\n\nBody", "  ")).toBe("Body");
    expect(replaceFrontMatter("\uFEFFBody", "---\nx: 1\n---")).toBe("\uFEFF---\nx: 1\n---\n\nBody");
  });

  test("quoting rules", () => {
    expect(quoteFrontMatterValue("plain", "none")).toBe("plain");
    expect(quoteFrontMatterValue(" lead", "none")).toBe('" lead"');
    expect(quoteFrontMatterValue('a"b\\', "none")).toBe('"a\\"b\\\\"');
    expect(quoteFrontMatterValue("plain", "double")).toBe('"plain"');
  });

  test("marking as generated", () => {
    expect(markAiGenerated("Body")).toEqual({ content: "---\nai: generated\n---\n\nBody", delta: 23 });
    expect(markAiGenerated("---\ntitle: a\n---\nBody").content).toBe("---\ntitle: a\nai: generated\n---\nBody");
    expect(markAiGenerated("---\nai:\n---\nBody").content).toBe("---\nai: generated\n---\nBody");
    const done = "---\nai: generated\n---\n";
    expect(markAiGenerated(done)).toEqual({ content: done, delta: 0 });
    const broken = "---\nai: [x\n---\n";
    expect(markAiGenerated(broken)).toEqual({ content: broken, delta: 0 });
  });
});
