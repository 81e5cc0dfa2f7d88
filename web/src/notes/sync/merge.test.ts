import { describe, expect, it } from "vitest";
import { CONFLICT_CLOSE, CONFLICT_OPEN, CONFLICT_SEPARATOR, mergeMemoContent, removeOldConflicts } from "./merge";
import { CONFLICT_COPY_TAG, conflictCopyContent } from "./conflict-copy";

describe("mergeMemoContent", () => {
  it.each([
    ["both append different lines", "a\nb", "a\nb\nlocal", "a\nb\nservice", "a\nb\nlocal\nservice"],
    ["both make the same change", "a\nb\nc", "a\nB\nc", "a\nB\nc", "a\nB\nc"],
    ["each side changes another line", "a\nb\nc\nd\ne", "A\nb\nc\nd\ne", "a\nb\nc\nd\nE", "A\nb\nc\nd\nE"],
    ["one side only", "a\nb", "a\nb", "a\nX", "a\nX"],
    ["a carriage return stays part of its line", "a\r\nb", "a\r\nb", "a\r\nc", "a\r\nc"],
    ["an empty base joins both texts", "", "local", "service", "local\nservice"],
    ["the service extends the local change", "a\nb", "a\nB", "a\nB\nmore", "a\nB\nmore"],
    [
      "lines named like object members",
      "constructor\n__proto__",
      "constructor\n__proto__\nx",
      "constructor\n__proto__",
      "constructor\n__proto__\nx",
    ],
  ])("%s", (_name, base, local, service, merged) => {
    expect(mergeMemoContent(base, local, service)).toBe(merged);
  });

  it("writes the same line changed differently as a five-line block", () => {
    expect(mergeMemoContent("a\nold\nz", "a\nmine\nz", "a\ntheirs\nz")).toBe(
      ["a", "<<<<<<< 本地", "mine", "=======", "theirs", ">>>>>>> 服务器", "z"].join("\n"),
    );
  });

  it("leaves the base's lines out of a conflict", () => {
    const merged = mergeMemoContent("one\ntwo", "uno\ndos", "eins\nzwei");
    expect(merged.split("\n")).toEqual([CONFLICT_OPEN, "uno", "dos", CONFLICT_SEPARATOR, "eins", "zwei", CONFLICT_CLOSE]);
  });
});

describe("removeOldConflicts", () => {
  it.each([
    ["no marker", "a\nb", "a\nb"],
    ["one block", `a\n${CONFLICT_OPEN}\nmine\n${CONFLICT_SEPARATOR}\ntheirs\n${CONFLICT_CLOSE}\nz`, "a\nmine\nz"],
    [
      "nested openers close after as many closers",
      `${CONFLICT_OPEN}\n${CONFLICT_OPEN}\nmine\n${CONFLICT_SEPARATOR}\nx\n${CONFLICT_CLOSE}\ny\n${CONFLICT_CLOSE}\nz`,
      "mine\nz",
    ],
    ["no separator: the rest stays", `a\n${CONFLICT_OPEN}\nmine\n${CONFLICT_CLOSE}`, `a\n${CONFLICT_OPEN}\nmine\n${CONFLICT_CLOSE}`],
    [
      "no closer: the rest stays",
      `a\n${CONFLICT_OPEN}\nmine\n${CONFLICT_SEPARATOR}\nx`,
      `a\n${CONFLICT_OPEN}\nmine\n${CONFLICT_SEPARATOR}\nx`,
    ],
  ])("%s", (_name, text, reduced) => {
    expect(removeOldConflicts(text)).toBe(reduced);
  });

  it("makes a second merge start from the local side of the first", () => {
    const first = mergeMemoContent("a\nold", "a\nmine", "a\ntheirs");
    expect(mergeMemoContent("a\ntheirs", removeOldConflicts(first), "a\ntheirs")).toBe("a\nmine");
  });
});

describe("conflictCopyContent", () => {
  it("tags the copy, links the service memo and adds the device line", () => {
    expect(conflictCopyContent("my text", "rarid/abc", "dev-1")).toBe(`my text\n\n${CONFLICT_COPY_TAG}\n\n[[abc]]\n<!-- device:dev-1 -->`);
  });

  it("tags only once and leaves the device line out without a device id", () => {
    expect(conflictCopyContent(`x ${CONFLICT_COPY_TAG}`, "rarid/abc", "")).toBe(`x ${CONFLICT_COPY_TAG}\n\n[[abc]]`);
  });
});
