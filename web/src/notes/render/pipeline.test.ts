import { describe, expect, it, vi } from "vitest";
import { hasMemoTree, memoTree, TREE_CACHE_SIZE } from "./pipeline";
import { prepareMemoTrees } from "./prepare-trees";

let serial = 0;
/** A content no other test has drawn. */
const fresh = (text = "memo") => `${text} ${(serial += 1)} with **bold** and #tag`;
const shows = (content: string, text: string) => JSON.stringify(memoTree(content)).includes(text);

describe("the tree cache", () => {
  it("never answers an edited content with the tree of its earlier text", () => {
    const before = fresh("first draft");
    const after = before.replace("first draft", "second draft");
    expect(shows(before, "first draft")).toBe(true);
    expect(shows(after, "second draft")).toBe(true);
    expect(shows(after, "first draft")).toBe(false);
  });

  it("answers the same tree again while it is kept", () => {
    const content = fresh();
    expect(memoTree(content)).toBe(memoTree(content));
  });

  it("keeps the recently drawn contents and forgets the rest", () => {
    const old = fresh("old");
    const reused = fresh("reused");
    memoTree(old);
    memoTree(reused);
    const half = Math.ceil(TREE_CACHE_SIZE / 2);
    for (let n = 0; n < half; n += 1) memoTree(fresh());
    memoTree(reused);
    for (let n = 0; n < half; n += 1) memoTree(fresh());
    expect(hasMemoTree(old)).toBe(false);
    expect(hasMemoTree(reused)).toBe(true);
    const many = Array.from({ length: TREE_CACHE_SIZE * 2 }, () => fresh());
    many.forEach((content) => memoTree(content));
    expect(many.filter(hasMemoTree)).toEqual(many.slice(-TREE_CACHE_SIZE));
  });
});

describe("trees made ahead", () => {
  it("makes the trees when the page is idle, the same a card would make", async () => {
    const content = fresh("ahead");
    prepareMemoTrees([content]);
    expect(hasMemoTree(content)).toBe(false);
    await vi.waitFor(() => expect(hasMemoTree(content)).toBe(true));
    expect(shows(content, "ahead")).toBe(true);
  });

  it("goes on making trees after a parse that took longer than an idle period", async () => {
    const long = Array.from({ length: 2000 }, (_, n) => `- [ ] **item ${n}** with #tag${n} and [a link](https://a.example/${n})`).join(
      "\n",
    );
    prepareMemoTrees([long]);
    await vi.waitFor(() => expect(hasMemoTree(long)).toBe(true));
    const next = fresh("after the long one");
    prepareMemoTrees([next]);
    await vi.waitFor(() => expect(hasMemoTree(next)).toBe(true));
  });

  it("drops what was waiting when asked for other contents", async () => {
    const dropped = [fresh(), fresh()];
    const wanted = fresh();
    prepareMemoTrees(dropped);
    prepareMemoTrees([wanted]);
    await vi.waitFor(() => expect(hasMemoTree(wanted)).toBe(true));
    await new Promise((resolve) => setTimeout(resolve, 100));
    expect(dropped.filter(hasMemoTree)).toEqual([]);
  });
});

describe("steps loaded when a content first needs them", () => {
  it("draws math and code plain at first, keeps no such tree, and draws them whole once the steps have loaded", async () => {
    vi.resetModules();
    const pipeline = await import("./pipeline");
    const content = "```js\nconst a = 1;\n```\n\ninline $x^2$ and <b>bold</b>";
    const first = JSON.stringify(pipeline.memoTree(content));
    expect(first).not.toMatch(/katex|hljs|"tagName":"b"/);
    expect(first).toContain("const a = 1;");
    expect(pipeline.hasMemoTree(content)).toBe(false);
    await vi.waitFor(() => {
      pipeline.memoTree(content);
      expect(pipeline.hasMemoTree(content)).toBe(true);
    });
    const whole = JSON.stringify(pipeline.memoTree(content));
    expect(whole).toContain("katex");
    expect(whole).toContain("hljs-keyword");
    expect(whole).toContain('"tagName":"b"');
  });
});
