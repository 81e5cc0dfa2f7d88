// @vitest-environment jsdom
// The home list over a mirror of 100,000 memo rows: the time from asking for the page to its first cards
// on screen (target 150 ms), and the time each scroll step of the list takes to draw its cards
// (target: every step under a 16 ms frame; the worst is printed). jsdom lays nothing out, so these time
// the query, React and the renderer, not the browser's layout and paint.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterAll, bench, describe } from "vitest";
import { MemoFilterProvider } from "./MemoFilterProvider";
import { createAppQueryClient } from "../../frame/state";
import type { Memo } from "../content";
import { configureLocalMirror, disconnectedMemoService, listRaridLocalFirst } from "../local";
import { freshMirror, USER } from "../local/test-fixtures";
import { Home } from "./Home";
import { stubListLayout } from "./list-layout.test-support";
import { MemoView } from "./MemoView";
import { VirtualMemoList } from "./VirtualMemoList";

const ROWS = 100_000;
const FIRST_PAGE_TARGET_MS = 150;
const FRAME_TARGET_MS = 16;
/** A fast flick: one card height a frame. */
const STEP_PX = 100;

stubListLayout();
const { db } = freshMirror();
configureLocalMirror({ service: disconnectedMemoService });
const contentOf = (n: number) =>
  `## Note ${n}\n\nSome **text** with a [[memo:m${n + 1}|link]] and #tag${n % 20}.\n\n- [ ] task ${n}\n- [x] done\n\n\`\`\`js\nconst n = ${n};\n\`\`\`\n`;
const insert = db.prepare(
  "INSERT INTO memo (name, creator, create_time, update_time, display_time, content, tags) VALUES (?, ?, ?, ?, ?, ?, ?)",
);
db.transaction(() => {
  for (let n = 0; n < ROWS; n += 1)
    insert.run(`rarid/m${n}`, USER, 1_700_000_000 + n, 1_700_000_000 + n, 1_700_000_000 + n, contentOf(n), `["tag${n % 20}"]`);
})();

const firstPage: number[] = [];
const firstPageData: number[] = [];
const frames: number[] = [];
const bareFrames: number[] = [];

function wrap(node: React.ReactNode) {
  return (
    <QueryClientProvider client={createAppQueryClient()}>
      <MemoryRouter>
        <MemoFilterProvider>{node}</MemoFilterProvider>
      </MemoryRouter>
    </QueryClientProvider>
  );
}

async function untilCards(container: HTMLElement): Promise<void> {
  while (!container.querySelector(".memo-view")) await act(() => new Promise((r) => setTimeout(r, 0)));
}

const inMemory: Memo[] = Array.from({ length: ROWS }, (_, n) => ({
  name: `rarid/m${n}`,
  content: contentOf(n),
  displayTime: "2024-05-01T09:00:00Z",
}));

const median = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)] ?? NaN;
const worst = (xs: number[]) => Math.max(...xs);

const line = (what: string, xs: number[], ref: number[], target: number, pick: (xs: number[]) => number, pickName: string) =>
  console.log(
    `[bench] ${what}: median ${median(xs).toFixed(2)} ms, worst ${worst(xs).toFixed(2)} ms; ` +
      `${pickName}/target ${(pick(xs) / target).toFixed(2)} (target ${target} ms); ` +
      `reference median ${median(ref).toFixed(2)} ms, ratio ${(median(xs) / median(ref)).toFixed(2)}`,
  );

afterAll(() => {
  line(
    `home first page with ${ROWS} rows (reference: the page's query alone)`,
    firstPage,
    firstPageData,
    FIRST_PAGE_TARGET_MS,
    median,
    "median",
  );
  line(`list scroll steps of ${STEP_PX} px (reference: the same list of bare rows)`, frames, bareFrames, FRAME_TARGET_MS, worst, "worst");
});

/** Scrolls a list 40 steps from a random place, timing each step into `into`. */
function scrollSteps(renderMemo: (m: Memo) => React.ReactNode, into: number[]): void {
  const { getByTestId } = render(
    wrap(
      <VirtualMemoList
        rarid={inMemory}
        hasNextPage={false}
        isFetchingNextPage={false}
        fetchNextPage={() => undefined}
        renderMemo={renderMemo}
      />,
    ),
  );
  const scroller = getByTestId("memo-list");
  const scrollTo = (top: number) =>
    act(() => {
      scroller.scrollTop = top;
      fireEvent.scroll(scroller);
    });
  const from = Math.floor(Math.random() * (ROWS - 100)) * 100;
  scrollTo(from);
  for (let step = 1; step <= 40; step += 1) {
    const started = performance.now();
    scrollTo(from + step * STEP_PX);
    into.push(performance.now() - started);
  }
  cleanup();
}

describe(`home over ${ROWS} rarid`, () => {
  bench(
    "ask to first cards",
    async () => {
      const started = performance.now();
      const { container } = render(wrap(<Home />));
      await untilCards(container);
      firstPage.push(performance.now() - started);
      cleanup();
    },
    { time: 3000, iterations: 10 },
  );

  bench(
    "the first page's query alone",
    async () => {
      const started = performance.now();
      await listRaridLocalFirst({ pageSize: 50 });
      firstPageData.push(performance.now() - started);
    },
    { time: 1000, iterations: 10 },
  );

  bench("scroll 40 steps from a random place: memo cards", () => scrollSteps((m) => <MemoView memo={m} compact />, frames), {
    time: 3000,
    iterations: 5,
  });
  bench("scroll 40 steps from a random place: bare rows", () => scrollSteps((m) => <div>{m.name}</div>, bareFrames), {
    time: 1000,
    iterations: 5,
  });
});
