import { describe, expect, test } from "vitest";
import { addInlineTags, appendTagsAtEnd, collectContentTags, localMemoTags, memoInlineTags, normalizeTag } from "./tags";

describe("tags", () => {
  test("the local reading takes everything to the next blank, inner # included, and skips heading lines", () => {
    expect(localMemoTags("# Heading #no\n#a#b text #c ## #d\n#c again")).toEqual(["a#b", "c", "d"]);
  });

  test.each([
    ["#a #b\ntext", ["a", "b"]],
    ["text\nend #x #Y", ["x", "Y"]],
    ["text\nword#x", []],
    ["#A\ntext #a", ["A"]],
    ["#ok\n#" + "x".repeat(101), ["ok"]],
    ["#🎉 #日本", ["🎉", "日本"]],
    ["text #mid text", []],
  ])("rendered tag row of %j", (content, tags) => {
    expect(collectContentTags(content)).toEqual(tags);
  });

  test("inline tags of the first body line", () => {
    expect([...memoInlineTags("---\ntitle: x\n---\n#a text #b\n#c")]).toEqual(["a", "b"]);
    expect(normalizeTag("  ## two  words ")).toBe("two-words");
    expect(addInlineTags("#a text  \nmore", ["a", "#b", " "])).toBe("#a text #b\nmore");
    expect(addInlineTags("---\ntitle: x\n---\n\nBody", ["n m", "x"])).toBe("---\ntitle: x\n---\n\n#n-m #x\nBody");
    expect(addInlineTags("", ["x"])).toBe("#x");
    expect(addInlineTags("#a", ["a"])).toBe("#a");
  });

  test("appending at the end", () => {
    expect(appendTagsAtEnd("text\n#a\n", ["a", "b"])).toBe("text\n#a #b\n");
    expect(appendTagsAtEnd("text", ["b"])).toBe("text\n\n#b");
    expect(appendTagsAtEnd("", ["b"])).toBe("#b");
  });
});
