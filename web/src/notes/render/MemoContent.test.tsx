// @vitest-environment jsdom
import { cleanup, fireEvent, render, waitFor } from "@testing-library/react";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { QueryClientProvider } from "@tanstack/react-query";
import { createAppQueryClient } from "../../frame/state";
import { installInPageLinks } from "../../kit";
import { configureLocalMirror, disconnectedMemoService, storeMemoLocally } from "../local";
import { freshMirror, serviceMemo } from "../local/test-fixtures";
import { MemoContent } from "./MemoContent";
import { registerAttachmentImageSource } from "./media-source";
import { hasMemoTree } from "./pipeline";

// Pictures come from the registered source, asked with the tier they are shown at.
registerAttachmentImageSource((attachment, { thumbSize }) => `blob:${attachment.name}@${thumbSize ?? "original"}`);

afterEach(cleanup);

// Drawn whole: once the steps the content needs (raw HTML, math, code) have loaded and it drew again.
async function draw(content: string, props: Partial<Parameters<typeof MemoContent>[0]> = {}) {
  const box = render(<MemoContent content={content} {...props} />).container;
  await waitFor(() => expect(hasMemoTree(content)).toBe(true));
  return box;
}

describe("sanitising memo content from other devices", async () => {
  it.each([
    ["a script element", "hello\n\n<script>window.hacked = 1</script>\n\nbye"],
    ["an inline script", "text <script>window.hacked = 1</script> text"],
    ["an onerror attribute", '<img src="x" onerror="window.hacked = 1">'],
    ["an event handler on a block", '<div onclick="window.hacked = 1" onmouseover="x()">box</div>'],
    ["a javascript link", "[click](javascript:window.hacked=1)"],
    ["an svg with a handler", '<svg onload="window.hacked=1"><circle r="4"/></svg>'],
    ["an iframe", '<iframe src="javascript:window.hacked=1"></iframe>'],
  ])("drops %s", async (_label, content) => {
    const html = (await draw(content)).innerHTML;
    expect(html).not.toMatch(/<script|<iframe|<svg/i);
    expect(html).not.toMatch(/\son[a-z]+=/i);
    expect(html).not.toMatch(/javascript:/i);
  });

  it("follows no javascript: address of an attachment record", async () => {
    const box = await draw("<!--file:attachments/f1--> <!--img:attachments/p1-->", {
      attachments: [
        { name: "attachments/f1", filename: "a.pdf", externalLink: "javascript:window.hacked=1" },
        { name: "attachments/p1", externalLink: "javascript:window.hacked=1" },
      ],
    });
    expect(box.innerHTML).not.toMatch(/javascript:/i);
  });

  it("keeps the harmless part of raw HTML", async () => {
    const box = await draw('<img src="https://example.com/a.png" onerror="x()">');
    const img = box.querySelector("img");
    expect(img?.getAttribute("src")).toBe("https://example.com/a.png");
    expect(img?.hasAttribute("onerror")).toBe(false);
  });
});

describe("the memo format", async () => {
  it("draws memo links with their alias, or the uid, and opens them", async () => {
    const open = vi.fn();
    const box = await draw("see [[memo:abc123|the plan]] and [[memo:xyz#^b1]]", { onOpenMemo: open });
    const links = [...box.querySelectorAll("a.memo-link")];
    expect(links.map((a) => [a.textContent, a.getAttribute("href")])).toEqual([
      ["the plan", "/rarid/abc123"],
      ["xyz", "/rarid/xyz"],
    ]);
    fireEvent.click(links[1]);
    expect(open).toHaveBeenCalledWith("rarid/xyz", "^b1");
  });

  it("labels a link without an alias by the linked memo's first plain line, or its anchored block's", async () => {
    freshMirror();
    configureLocalMirror({ service: disconnectedMemoService });
    await storeMemoLocally(serviceMemo("plan", { content: "# Spring **plan**\n\nBuy seeds ^b1" }));
    const content = "see [[memo:plan]], [[memo:plan#^b1]], [[memo:plan|mine]] and [[memo:gone]]";
    const box = render(
      <QueryClientProvider client={createAppQueryClient()}>
        <MemoContent content={content} />
      </QueryClientProvider>,
    ).container;
    const labels = () => [...box.querySelectorAll("a.memo-link")].map((a) => a.textContent);
    await waitFor(() => expect(labels()).toEqual(["Spring plan", "Buy seeds #^b1", "mine", "gone"]));
  });

  it("draws an embedded memo or its anchored block in place, one level deep, and a missing one as its link", async () => {
    freshMirror();
    configureLocalMirror({ service: disconnectedMemoService });
    await storeMemoLocally(serviceMemo("plan", { content: "# Spring **plan**\n\nBuy seeds ^b1\n\n![[memo:plan]]" }));
    const content = "![[memo:plan]]\n\n![[memo:plan#^b1]]\n\n![[memo:gone|lost]]\n\ntext ![[memo:plan]]";
    const box = render(
      <QueryClientProvider client={createAppQueryClient()}>
        <MemoContent content={content} />
      </QueryClientProvider>,
    ).container;
    await waitFor(() => expect(box.querySelectorAll(".memo-embed")).toHaveLength(2));
    const [whole, block] = box.querySelectorAll(".memo-embed");
    expect(whole.querySelector("h1")?.textContent).toBe("Spring plan");
    // The plan embeds itself: inside the embed that is its link, and nothing deeper.
    expect(whole.querySelector(".memo-embed")).toBeNull();
    expect(whole.querySelector("a.memo-link")?.getAttribute("href")).toBe("/rarid/plan");
    expect(block.textContent).toBe("Buy seeds");
    // A missing memo shows as its link; an embed that shares its line is text and a link.
    const lines = [...box.querySelectorAll(":scope > .memo-content > p")].map((p) => p.textContent);
    expect(lines).toEqual(["lost", "text !Spring plan"]);
  });

  it("draws tags, not inside code, words or links", async () => {
    const box = await draw("#work/2024 done\n\nissue#3 and `#code` [#x](https://a.example) #中文");
    expect([...box.querySelectorAll(".memo-tag")].map((t) => t.getAttribute("data-tag"))).toEqual(["work/2024", "中文"]);
  });

  it("leaves memo syntax in code alone", async () => {
    const box = await draw("```\n[[memo:abc]] #tag <!--img:attachments/p1-->\n```");
    expect(box.querySelector(".memo-link, .memo-tag, .memo-image")).toBeNull();
    expect(box.querySelector("code")?.textContent).toContain("[[memo:abc]] #tag <!--img:attachments/p1-->");
  });

  it("typesets math with KaTeX", async () => {
    const box = await draw("inline $a^2$ and\n\n$$\n\\frac{1}{2}\n$$");
    expect(box.querySelectorAll(".katex").length).toBe(2);
    expect(box.querySelector(".katex-display")).not.toBeNull();
  });

  it("colours code with highlight.js and leaves diagrams to mermaid", async () => {
    const box = await draw("```js\nconst a = 1;\n```\n\n```mermaid\ngraph TD; A-->B\n```");
    expect(box.querySelector("code.hljs .hljs-keyword")?.textContent).toBe("const");
    expect(box.querySelector(".memo-diagram-source code")?.textContent).toContain("A-->B");
  });

  it("draws the attachment markers as media", async () => {
    const box = await draw(
      "<!--img:attachments/p1 width=50-->\n\ntext <!--file:attachments/f1--> end\n\n<!--audio:attachments/a1-->\n\n<!--video-link:attachments/v1 href:javascript:alert(1)-->",
      { attachments: [{ name: "attachments/f1", filename: "report.pdf" }] },
    );
    const img = box.querySelector(".memo-image img") as HTMLImageElement;
    expect(img.getAttribute("src")).toBe("blob:attachments/p1@1280");
    expect(img.style.width).toBe("50%");
    expect(box.querySelector(".memo-file")?.textContent).toBe("report.pdf");
    expect(box.querySelector(".audio-player")?.getAttribute("data-attachment")).toBe("attachments/a1");
    expect(box.querySelector(".memo-video-link")?.tagName).toBe("SPAN");
  });

  it("draws pictures at their full size on a printed sheet", async () => {
    const box = await draw("<!--img:attachments/p1-->", { fullPictures: true });
    expect(box.querySelector(".memo-image img")?.getAttribute("src")).toBe("blob:attachments/p1@original");
  });

  it("opens a picture in the viewer", async () => {
    const box = await draw("<!--img:attachments/p1-->");
    fireEvent.click(box.querySelector(".memo-image")!);
    // The original is a service file: the viewer shows it once the protected-media loader has it.
    expect(document.querySelector(".image-preview img")).not.toBeNull();
  });

  it("hides a well-formed front matter and shows a broken one", async () => {
    expect((await draw("---\ntitle: A\n---\nbody")).textContent).toBe("body");
    expect((await draw("---\ntitle: A\nbody")).textContent).toContain("title: A");
  });
});

describe("block anchors", () => {
  it.each([
    ["a paragraph", "Buy seeds ^b1", "p", "b1", "Buy seeds"],
    ["a heading", "# Spring plan ^h1", "h1", "h1", "Spring plan"],
    ["a middle line of a paragraph", "one ^mid\ntwo", "p", "mid", "one\ntwo"],
    ["a list item", "- first ^li-1\n- second", "li", "li-1", "first"],
    ["a quote", "> said so ^q", "p", "q", "said so"],
  ])("on %s are hidden and carried as the block's id", async (_label, content, tag, id, text) => {
    const box = await draw(content);
    const block = box.querySelector(`[id="user-content-${id}"]`);
    expect(block?.tagName.toLowerCase()).toBe(tag);
    expect(block?.textContent).toBe(text);
    expect(box.textContent).not.toContain("^");
  });

  it.each([
    ["inside code", "run `x ^b1`"],
    ["without a blank before", "x^b1"],
    ["before more text", "a ^b1 **b**"],
    ["in fenced code", "```\nx ^b1\n```"],
  ])("stay as written %s", async (_label, content) => {
    const box = await draw(content);
    expect(box.textContent).toContain("^b1");
    expect(box.querySelector("[id]")).toBeNull();
  });

  it("a link to a block of the same memo moves there in place; one to another memo opens it and moves there once drawn", async () => {
    const scrolled: Element[] = [];
    Element.prototype.scrollIntoView = function (this: Element) {
      scrolled.push(this);
    };
    const open = vi.fn();
    const here = "[[memo:plan#^far]] and [[memo:other#^b2]]\n\nfar ^far";
    function Pane() {
      const [opened, setOpened] = useState<string | undefined>();
      return (
        <>
          <MemoContent memoName="rarid/plan" content={here} onOpenMemo={(name, anchor) => (open(name, anchor), setOpened(name))} />
          {opened && <MemoContent memoName={opened} content={"top\n\nsecond ^b2"} />}
        </>
      );
    }
    const box = render(<Pane />).container;
    await waitFor(() => expect(box.querySelector("a.memo-link")).not.toBeNull());
    const [self, other] = box.querySelectorAll("a.memo-link");
    fireEvent.click(self);
    expect(open).not.toHaveBeenCalled();
    expect(scrolled).toEqual([box.querySelector('[id="user-content-far"]')]);
    fireEvent.click(other);
    expect(open).toHaveBeenCalledWith("rarid/other", "^b2");
    await waitFor(() => expect(document.activeElement?.id).toBe("user-content-b2"));
    expect(document.activeElement?.closest("[data-memo-name]")?.getAttribute("data-memo-name")).toBe("rarid/other");
  });
});

describe("footnotes", () => {
  const FOOTNOTED = "Water boils at 100 °C.[^1]\n\n[^1]: At sea level.";

  it("links each reference to its note and back by ids written once", async () => {
    const box = await draw(FOOTNOTED);
    const ref = box.querySelector<HTMLAnchorElement>("a[data-footnote-ref]")!;
    const back = box.querySelector<HTMLAnchorElement>("a[data-footnote-backref]")!;
    expect(ref.getAttribute("href")).toBe("#user-content-fn-1");
    expect(box.querySelector("#user-content-fn-1")?.textContent).toContain("At sea level.");
    expect(back.getAttribute("href")).toBe(`#${ref.id}`);
    expect(box.querySelector("h2.sr-only")?.id).toBe(ref.getAttribute("aria-describedby"));
  });

  it("a reference moves to the note of its own card, the back arrow to the reference, and the address stays", async () => {
    const remove = installInPageLinks();
    const scrolled: Element[] = [];
    Element.prototype.scrollIntoView = function (this: Element) {
      scrolled.push(this);
    };
    const cards = render(
      <>
        <MemoContent content={FOOTNOTED} />
        <MemoContent content={FOOTNOTED} />
      </>,
    ).container.querySelectorAll(".memo-content");
    await waitFor(() => expect(cards[1].querySelector("a[data-footnote-ref]")).not.toBeNull());
    const before = location.href;
    fireEvent.click(cards[1].querySelector("a[data-footnote-ref]")!);
    // Both cards hold the id: the one of the clicked card is meant.
    const note = cards[1].querySelector('[id="user-content-fn-1"]')!;
    expect(scrolled).toEqual([note]);
    expect(document.activeElement).toBe(note);
    fireEvent.click(cards[1].querySelector("a[data-footnote-backref]")!);
    expect(scrolled[1]).toBe(cards[1].querySelector("a[data-footnote-ref]"));
    expect(location.href).toBe(before);
    remove();
  });
});

describe("task boxes", () => {
  it("tick their task by its index in the content, quotes and nested tasks counted, only where the card offers it", async () => {
    const content = "- [ ] one\n  - [x] one a\n\n> - [ ] quoted\n\n- [ ] loose\n\n- [ ] two";
    const onToggleTask = vi.fn();
    const boxes = (await draw(content, { onToggleTask })).querySelectorAll("input[type=checkbox]");
    boxes.forEach((box) => fireEvent.click(box));
    expect(onToggleTask.mock.calls).toEqual([
      [0, true],
      [1, false],
      [2, true],
      [3, true],
      [4, true],
    ]);
    cleanup();
    const still = (await draw(content)).querySelector("input[type=checkbox]")!;
    expect(still.hasAttribute("disabled")).toBe(true);
  });
});
