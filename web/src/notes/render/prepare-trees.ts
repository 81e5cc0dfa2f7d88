// Memo trees made ahead in the page's idle time, so the cards about to scroll into view find their tree
// ready and draw without parsing. One content at a time, and only while the idle period has room for one
// as long as the recent ones took; each call replaces what was still waiting (the list asks again as it
// scrolls).
import { hasMemoTree, memoTree } from "./pipeline";

/** An idle period with less time left than this is left alone, however quick the recent parses were. */
const ROOM_MS = 8;
/** How much a new parse weighs in the running estimate of how long one takes. */
const WEIGHT = 0.25;
/** Where the browser has no idle callbacks: a slot this often, with this much time in it. */
const FALLBACK_DELAY_MS = 50;
const FALLBACK_SLOT_MS = 12;

type Deadline = Pick<IdleDeadline, "timeRemaining">;

function whenIdle(run: (deadline: Deadline) => void): void {
  if (typeof requestIdleCallback === "function") {
    requestIdleCallback(run);
    return;
  }
  setTimeout(() => {
    const start = performance.now();
    run({ timeRemaining: () => Math.max(0, FALLBACK_SLOT_MS - (performance.now() - start)) });
  }, FALLBACK_DELAY_MS);
}

let waiting: string[] = [];
let scheduled = false;
let expectedMs = ROOM_MS;

function work(deadline: Deadline): void {
  scheduled = false;
  let parsed = false;
  while (waiting.length > 0 && deadline.timeRemaining() >= Math.max(ROOM_MS, expectedMs)) {
    const content = waiting.shift()!;
    if (hasMemoTree(content)) continue;
    const start = performance.now();
    memoTree(content);
    expectedMs += (performance.now() - start - expectedMs) * WEIGHT;
    parsed = true;
  }
  // A few slow parses (a long memo, a busy moment) must not stop the work for good: an idle period
  // with room for a quick parse but not for the estimate brings the estimate down.
  if (!parsed && waiting.length > 0 && deadline.timeRemaining() >= ROOM_MS) expectedMs -= (expectedMs - ROOM_MS) * WEIGHT;
  schedule();
}

function schedule(): void {
  if (scheduled || waiting.length === 0) return;
  scheduled = true;
  whenIdle(work);
}

/** Makes the trees of these contents, first ones first, when the page is idle. */
export function prepareMemoTrees(contents: readonly string[]): void {
  waiting = contents.filter((content) => !hasMemoTree(content));
  schedule();
}
