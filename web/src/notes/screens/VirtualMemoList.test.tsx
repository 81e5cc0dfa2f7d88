// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, waitFor } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import type { Memo } from "../content";
import { requestScrollToMemo } from "./scroll-to-memo";
import { VirtualMemoList } from "./VirtualMemoList";
import { CARD_HEIGHT, stubListLayout, VIEW_HEIGHT } from "./list-layout.test-support";

let restore: () => void;
beforeAll(() => (restore = stubListLayout()));
afterAll(() => restore());
afterEach(cleanup);

const rarid = (count: number): Memo[] => Array.from({ length: count }, (_, n) => ({ name: `rarid/m${n}`, content: `memo ${n}` }));
const shownIndexes = (box: HTMLElement) => [...box.querySelectorAll<HTMLElement>(".memo-list-row")].map((r) => Number(r.dataset.index));

function drawList(
  list: Memo[],
  more: { hasNextPage?: boolean; fetchNextPage?: () => void; prepare?: (upcoming: readonly Memo[]) => void } = {},
) {
  const view = render(
    <VirtualMemoList
      rarid={list}
      hasNextPage={more.hasNextPage ?? false}
      isFetchingNextPage={false}
      fetchNextPage={more.fetchNextPage ?? (() => undefined)}
      renderMemo={(memo) => <article>{memo.content}</article>}
      empty={<p>nothing</p>}
      prepare={more.prepare}
    />,
  );
  return { ...view, scroller: view.getByTestId("memo-list") };
}

/** Past any list's end: the list shows its last cards. */
const END = 1e9;
const scrollTo = (scroller: HTMLElement, top: number) =>
  act(() => {
    scroller.scrollTop = top;
    fireEvent.scroll(scroller);
  });

describe("a list of 100,000 rarid", () => {
  const many = rarid(100_000);

  it("opens at the top, draws only what is in view and reaches the end", async () => {
    const { container, scroller } = drawList(many);
    const first = shownIndexes(container);
    expect(first[0]).toBe(0);
    expect(first.length).toBeLessThan(40);
    await scrollTo(scroller, END);
    const last = shownIndexes(container);
    expect(last).toContain(99_999);
    expect(last.length).toBeLessThan(40);
    expect(container.textContent).toContain("memo 99999");
  });

  it("draws one card past the view at first and the whole overscan once that has painted", async () => {
    const { container } = drawList(many);
    const first = shownIndexes(container);
    expect(first[0]).toBe(0);
    expect(first.length).toBeLessThanOrEqual(VIEW_HEIGHT / CARD_HEIGHT + 1);
    await waitFor(() => expect(shownIndexes(container).length).toBeGreaterThanOrEqual(first.length + 5));
    expect(shownIndexes(container)[0]).toBe(0);
  });

  it("scrolls a loaded memo into view on scroll-to-memo", async () => {
    const { container } = drawList(many);
    await act(async () => requestScrollToMemo("rarid/m50000"));
    await act(async () => new Promise((r) => setTimeout(r, 20)));
    expect(shownIndexes(container)).toContain(50_000);
  });
});

describe("paging", () => {
  it("asks for the next page when the end of the loaded cards comes into view, not before", async () => {
    const fetchNextPage = vi.fn();
    const { scroller } = drawList(rarid(200), { hasNextPage: true, fetchNextPage });
    expect(fetchNextPage).not.toHaveBeenCalled();
    await scrollTo(scroller, END);
    expect(fetchNextPage).toHaveBeenCalled();
  });

  it("shows the empty text only when nothing more comes", () => {
    expect(drawList([]).container.textContent).toContain("nothing");
    cleanup();
    expect(drawList([], { hasNextPage: true }).container.textContent).not.toContain("nothing");
  });
});

describe("rarid made ready ahead", () => {
  it("hands over the rarid past the drawn ones, those the scroll brings next first", async () => {
    const prepare = vi.fn<(upcoming: readonly Memo[]) => void>();
    const { container, scroller } = drawList(rarid(100_000), { prepare });
    const handed = () => prepare.mock.lastCall![0].map((m) => Number(m.name!.slice("rarid/m".length)));
    const check = (expectFirst: (shown: number[]) => number) => {
      const shown = shownIndexes(container);
      const upcoming = handed();
      expect(upcoming[0]).toBe(expectFirst(shown));
      expect(upcoming.some((index) => shown.includes(index))).toBe(false);
    };
    // A measurement after the scroll can draw the rows again before the list hands the new ones over:
    // each check waits until the hand-over matches what is drawn.
    const SETTLE = { timeout: 10_000 };
    await vi.waitFor(() => check((shown) => Math.max(...shown) + 1), SETTLE);
    await scrollTo(scroller, 5_000_000);
    await vi.waitFor(() => check((shown) => Math.max(...shown) + 1), SETTLE);
    await scrollTo(scroller, 4_000_000);
    await vi.waitFor(() => check((shown) => Math.min(...shown) - 1), SETTLE);
    // Once the scrolling pauses the list keeps its last direction.
    await act(async () => new Promise((r) => setTimeout(r, 300)));
    check((shown) => Math.min(...shown) - 1);
  });
});
