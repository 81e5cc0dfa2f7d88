import { describe, expect, test } from "vitest";
import {
  insertFootnote,
  newDefinitionPlace,
  nextFootnoteId,
  orphanFootnoteRefs,
  parseFootnotes,
  referencedFootnoteDefs,
  removeAllFootnoteDefinitions,
  removeFootnote,
  replaceFootnoteText,
} from "./footnotes";

describe("footnotes", () => {
  test("duplicates, multiline definitions, orphans, ordinals and code", () => {
    const content = "b[^b] a[^a] again[^b] none[^z] `[^a]`\n\n```\n[^a]\n```\n\n[^a]: first\n[^a]: second\n[^b]: one\n  two\n";
    const notes = parseFootnotes(content);
    expect(notes.refs.map((r) => [r.id, r.ordinal])).toEqual([
      ["b", 1],
      ["a", 2],
      ["b", 1],
    ]);
    expect(notes.defs.map((d) => [d.id, d.form, d.editable, d.used, d.text])).toEqual([
      ["a", "single", true, true, "first"],
      ["a", "duplicate", false, true, "second"],
      ["b", "multiline", false, true, "one\ntwo"],
    ]);
    expect(orphanFootnoteRefs(content).map((r) => r.id)).toEqual(["z"]);
    expect(referencedFootnoteDefs(content).map((d) => d.id)).toEqual(["b", "a"]);
    expect(nextFootnoteId("[^1] [^3] [^2]: x")).toBe("4");
  });

  test.each([
    ["caret in the text", "Hello world\n\n[^1]: a\n", 5, "Hello[^2] world\n\n[^1]: a\n[^2]: \n", 9],
    ["no definitions yet", "Hello", 0, "[^1]Hello\n[^1]: \n", 4],
    ["caret at the insertion point", "Hello", 5, "Hello[^1]\n\n[^1]: \n", 9],
    ["caret at the point, at a line start", "Hello\n", 6, "Hello\n[^1]\n[^1]: \n", 10],
    ["caret inside the trailing block", "Text  \n\n[^1]: a\n", 12, "Text[^2]  \n\n[^1]: a\n[^2]: \n", 8],
    ["only definitions", "[^1]: a\n", 3, "[^2]\n\n[^1]: a\n[^2]: \n", 4],
    ["text ends on a table line", "| a |\n\n[^1]: a", 9, "| a |\n\n[^2]\n[^1]: a\n[^2]: \n", 11],
  ])("inserting: %s", (_, content, caret, expected, expectedCaret) => {
    expect(insertFootnote(content, caret)).toEqual({ content: expected, caret: expectedCaret });
  });

  test("place for a new definition", () => {
    expect(newDefinitionPlace("abc")).toEqual({ at: 3, prefix: "\n\n" });
    expect(newDefinitionPlace("abc\n")).toEqual({ at: 4, prefix: "\n" });
    expect(newDefinitionPlace("")).toEqual({ at: 0, prefix: "" });
    expect(newDefinitionPlace("a\n\n[^1]: x")).toEqual({ at: 10, prefix: "\n" });
  });

  test("replacing, removing one and removing all", () => {
    expect(replaceFootnoteText("a[^1]\n\n[^1]: old\n", "1", "new")).toBe("a[^1]\n\n[^1]: new\n");
    expect(removeFootnote("a[^1] b\n\n[^1]: x\n\n", "1")).toBe("a b");
    expect(removeFootnote("a[^1][^2]\n\n[^1]: x\n\n\n[^2]: y\n", "1")).toBe("a[^2]\n\n[^2]: y\n");
    expect(removeAllFootnoteDefinitions("a[^1]\n\n[^1]: x\n  more\n")).toBe("a[^1]\n\n");
    // Breaks the cuts leave are collapsed; breaks elsewhere stay as written.
    expect(removeAllFootnoteDefinitions("A\n\n\n[^1]: x\n\n[^2]: y\nB\n\n\nC")).toBe("A\n\nB\n\n\nC");
    expect(removeAllFootnoteDefinitions("A\r\n\r\n[^1]: x\r\n\r\nB")).toBe("A\r\n\r\nB");
  });
});
