// @vitest-environment jsdom
// Pictures of memo lists inside the shell. Heap: 5,000 pictured rarid scrolled through (each screen of
// 10 cards prefilled from the local thumbnails, then its URLs read as the cards show) beside the heap
// after the first screen; the bounded URL cache keeps the ratio near 1, where an unbounded one would
// grow with every picture (each thumbnail is 4 KB). Paint: one page of 50 pictured rarid whose pictures
// the cache holds, beside the same page without pictures. jsdom lays nothing out: these time the cache,
// React and the renderer, not the browser's decoding and paint.
import { cleanup, render } from "@testing-library/react";
import { afterAll, bench, describe } from "vitest";
import { freshMirror, serviceMemo, storeMemoLocally } from "../notes/local/test-fixtures";
import { MemoContent, registerAttachmentImageSource } from "../notes";
import { prefillListThumbnails, useAttachmentImageUrl } from "./attachment-image";
import { cachedImageUrl, resetImageCache, URL_CACHE_ENTRIES } from "./image-cache";

const RARID = 5_000;
const SCREEN = 10;
const PAGE = 50;
const THUMB_BASE64 = "A".repeat((4096 / 3) * 4);

const mirror = freshMirror();
registerAttachmentImageSource(useAttachmentImageUrl);
const rarid = Array.from({ length: RARID }, (_, n) => {
  const name = `attachments/pic${n}`;
  return serviceMemo(`m${n}`, {
    content: `note ${n}\n\n<!--img:${name}-->`,
    attachments: [{ name, filename: "p.png", type: "image/png", size: "40000" }],
  });
});
for (const memo of rarid) await storeMemoLocally(memo);
for (let n = 0; n < RARID; n += 1) {
  const path = `attachments/thumb${n}.png`;
  mirror.files.stored.set(path, THUMB_BASE64);
  mirror.db.prepare("UPDATE attachment SET thumb_path = ? WHERE name = ?").run(path, `attachments/pic${n}`);
}

const heap = () => {
  globalThis.gc?.();
  const use = process.memoryUsage();
  return use.heapUsed + use.arrayBuffers;
};
const ratios: number[] = [];

async function scrollThrough(): Promise<void> {
  resetImageCache();
  let firstScreen = 0;
  for (let at = 0; at < RARID; at += SCREEN) {
    const screen = rarid.slice(at, at + SCREEN);
    await prefillListThumbnails(screen);
    for (const memo of screen) cachedImageUrl(memo.attachments?.[0]?.name ?? "", 256);
    if (at === 0) firstScreen = heap();
  }
  ratios.push(heap() / firstScreen);
}

const page = rarid.slice(0, PAGE);
const bare = page.map((m) => ({ ...m, content: `note\n\nno picture here`, attachments: [] }));
const paint = (list: typeof page) => {
  render(
    <div>
      {list.map((m) => (
        <MemoContent key={m.name} content={m.content ?? ""} attachments={m.attachments} />
      ))}
    </div>,
  );
  cleanup();
};

afterAll(() => {
  const worst = Math.max(...ratios);
  console.log(
    `[bench] heap after ${RARID} pictured rarid / after the first screen: worst ${worst.toFixed(2)} (cache of ${URL_CACHE_ENTRIES} URLs)`,
  );
});

describe("list pictures from the image cache", () => {
  bench(`scroll ${RARID} pictured rarid (heap ratio printed)`, scrollThrough, { iterations: 3, warmupIterations: 0 });
  bench(`paint ${PAGE} pictured rarid from the cache`, async () => {
    await prefillListThumbnails(page);
    paint(page);
  });
  bench(`paint ${PAGE} rarid without pictures`, () => paint(bare));
});
