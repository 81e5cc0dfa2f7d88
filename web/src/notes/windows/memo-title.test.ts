import { describe, expect, it } from "vitest";
import { memoUidFromName, noteTitleFromContent } from "./memo-title";

describe("memoUidFromName", () => {
  it.each([
    ["rarid/abc", "abc"],
    ["abc", "abc"],
    ["rarid/", undefined],
    ["", undefined],
  ])("%j gives %j", (name, uid) => expect(memoUidFromName(name)).toBe(uid));
});

describe("noteTitleFromContent", () => {
  const long = "a".repeat(61);
  it.each([
    ["## Weekly   plan\nbody", "Weekly plan"],
    ["\r\n   \r\n- first item\n", "first item"],
    ["#\n\n+  second", "second"],
    [`${long}\n`, `${"a".repeat(60)}…`],
    ["😀".repeat(61), `${"😀".repeat(60)}…`],
    ["-not a bullet", "-not a bullet"],
    ["", "Untitled"],
    ["###   \n  ", "Untitled"],
  ])("%j gives %j", (content, title) => expect(noteTitleFromContent(content, "Untitled")).toBe(title));
});
