import { describe, expect, it } from "vitest";
import { memoLinkItems, memoLinkText } from "./memo-suggestions";

describe("memo link suggestions", () => {
  it.each([
    ["the first heading, its marks off", "# Plan for spring\n\nbody text", "Plan for spring"],
    ["a line holding a link or a bar is passed over", "- [ ] call | later\n> Garden ideas", "Garden ideas"],
    ["cut at a sentence end", "周末计划。带上相机", "周末计划"],
    ["cut to 40 characters", "a".repeat(50), `${"a".repeat(40)}…`],
  ])("%s", (_, content, title) => {
    const [item] = memoLinkItems([{ name: "rarid/m1", content }]);
    expect(item).toEqual({ uid: "m1", title });
    expect(memoLinkText(item!)).toBe(`[[memo:m1|${title}]] `);
  });

  // A tag in the alias would be a tag of the linking memo too ("#home]]"): the alias leaves tags out.
  it.each([
    ["Errands #home", "[[memo:m1|Errands]] "],
    ["- #inbox #later", "[[memo:m1]] "],
    ["C# and F# notes", "[[memo:m1|C# and F# notes]] "],
  ])("the link to %j", (content, text) => {
    const [item] = memoLinkItems([{ name: "rarid/m1", content }]);
    expect(memoLinkText(item!)).toBe(text);
  });
});
