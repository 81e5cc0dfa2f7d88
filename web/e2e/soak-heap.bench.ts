// A day's screen moves in Chromium, signed in to a service double of the file's own holding 2,000
// rarid while one of them changes elsewhere every 3 s: a page moves home -> to-do -> home ->
// archived -> home -> settings -> home with real clicks, cycle after cycle, while a second page of
// the same run stays on the home screen (the reference). Printed: each page's JavaScript heap after a
// forced collection at cycle 10 and at the last cycle, the growth between them (target: under 2 MB
// for the moving page), and the kinds of objects that grew most. With SOAK_SNAPSHOTS=<folder> both
// snapshots of the moving page are written there for DevTools; SOAK_CYCLES sets the cycles (100).
// Run with `npm run bench -- soak-heap`.
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, bench, describe } from "vitest";
import type { Browser, Page } from "playwright-core";
import { launchBrowser } from "./browser";
import { growth, heapProbe, summarise, type HeapProbe } from "./heap-snapshot";
import { startSignedInApp, type SignedInApp } from "./signed-in-app";
import { testUsers } from "../../tests/service/harness.mjs";

const RARID = 2_000;
const CHANGE_EVERY_MS = 3_000;
const FIRST_MARK = 10;
const CYCLES = Number(process.env.SOAK_CYCLES ?? 100);
const TARGET_BYTES = 2 * 1024 * 1024;
const WAIT = { timeout: 120_000 };

let browser: Browser;
let app: SignedInApp;
let moving: Page;
let staying: Page;
let changes: ReturnType<typeof setInterval> | undefined;
const heap: Record<"moving" | "staying", number[]> = { moving: [], staying: [] };
let grown: ReturnType<typeof growth> = [];

const memoContent = (n: number, round = 0) =>
  `Memo ${n} #soak/${n % 20}\n\nA line of prose, a [link](https://example.test/${n}) and **bold** words.\n\n- [ ] task ${n} of round ${round}`;

/** Every 3 s one of the first 50 rarid changes through the service, as from another device. */
async function startChanges(): Promise<void> {
  const token = await app.service.signIn(testUsers.alice.username, testUsers.alice.password);
  let round = 0;
  changes = setInterval(() => {
    round += 1;
    const n = round % 50;
    void fetch(`${app.service.url}/lumbrel.api.v1.MemoService/UpdateMemo`, {
      method: "POST",
      headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
      body: JSON.stringify({ memo: { name: `rarid/soak-${n}`, content: memoContent(n, round) }, updateMask: "content" }),
    });
  }, CHANGE_EVERY_MS);
}

// Every wait answers a plain value: a handle to an element would keep it alive in the page.
async function until(page: Page, condition: () => boolean): Promise<void> {
  await (await page.waitForFunction(condition, undefined, WAIT)).dispose();
}
const onHome = (page: Page) => until(page, () => location.pathname === "/" && !!document.querySelector(".memo-list-row .memo-view"));

async function home(page: Page): Promise<void> {
  await page.click("#header-rarid");
  await onHome(page);
}

async function accountMenu(page: Page, item: string): Promise<void> {
  await page.click(".sidebar-account-row .kit-menu-trigger");
  await page.getByRole("menuitem", { name: item }).click();
}

/** One cycle of the moves, each one a click and a wait for the screen it opens. */
async function cycle(page: Page): Promise<void> {
  await page.click("#header-todo");
  await until(page, () => !!document.querySelector(".todo-row") && !document.querySelector(".todo-loading"));
  await home(page);
  await accountMenu(page, "Recycle Bin");
  await until(page, () => location.pathname === "/archived" && !!document.querySelector(".memo-list-empty, .memo-view"));
  await home(page);
  await accountMenu(page, "Settings");
  await until(page, () => !!document.querySelector(".layout-settings-panel .setting-section"));
  await page.click(".layout-settings-panel .kit-dialog-header button");
  await until(page, () => !document.querySelector(".layout-settings-panel"));
  await onHome(page);
}

const mb = (bytes: number) => (bytes / 1024 / 1024).toFixed(2);

beforeAll(async () => {
  [app, browser] = await Promise.all([startSignedInApp(), launchBrowser()]);
  await app.service.seed({
    rarid: Array.from({ length: RARID }, (_, n) => ({ id: `soak-${n}`, creator: "alice", content: memoContent(n), visibility: "PRIVATE" })),
  });
  [moving, staying] = await Promise.all(
    [0, 1].map(async () => {
      const page = await app.openAs(browser, "/", { width: 1280, height: 900 });
      await onHome(page);
      return page;
    }),
  );
  await startChanges();
}, 300_000);

afterAll(async () => {
  if (changes) clearInterval(changes);
  const [m10, m] = heap.moving;
  const [s10, s] = heap.staying;
  if (m10 !== undefined && m !== undefined && s10 !== undefined && s !== undefined) {
    const grew = m - m10;
    console.log(
      `screen moves over ${RARID} rarid, one changing every ${CHANGE_EVERY_MS / 1000} s: JavaScript heap after a forced collection\n` +
        `  moving:  cycle ${FIRST_MARK} ${mb(m10)} MB, cycle ${CYCLES} ${mb(m)} MB, growth ${mb(grew)} MB ` +
        `(target: under ${mb(TARGET_BYTES)} MB: ${grew < TARGET_BYTES ? "met" : "missed"})\n` +
        `  staying on the home screen the same time: ${mb(s10)} MB -> ${mb(s)} MB, growth ${mb(s - s10)} MB\n` +
        `  kinds that grew most on the moving page (bytes, objects):\n` +
        grown.map((g) => `    ${(g.bytes / 1024).toFixed(0).padStart(7)} KB ${String(g.count).padStart(7)}  ${g.kind}`).join("\n"),
    );
  }
  await browser?.close();
  await app?.close();
});

async function mark(probes: HeapProbe[]): Promise<string> {
  const [movingProbe, stayingProbe] = probes as [HeapProbe, HeapProbe];
  heap.moving.push(await movingProbe.usedAfterCollection());
  heap.staying.push(await stayingProbe.usedAfterCollection());
  return movingProbe.snapshot();
}

describe("screen moves beside staying home", () => {
  bench(
    `${CYCLES} cycles of home -> to-do -> home -> archived -> home -> settings -> home`,
    async () => {
      const probes = await Promise.all([heapProbe(moving), heapProbe(staying)]);
      let first = "";
      for (let n = 1; n <= CYCLES; n += 1) {
        await cycle(moving);
        if (n === FIRST_MARK) first = await mark(probes);
      }
      const last = await mark(probes);
      grown = growth(summarise(first), summarise(last), 25);
      const folder = process.env.SOAK_SNAPSHOTS;
      if (folder) {
        writeFileSync(join(folder, `cycle-${FIRST_MARK}.heapsnapshot`), first);
        writeFileSync(join(folder, `cycle-${CYCLES}.heapsnapshot`), last);
      }
    },
    { iterations: 1, time: 0, warmupIterations: 0 },
  );
});
