// @vitest-environment jsdom
import { QueryClient, QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { createRef } from "react";
import { afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../kit/i18n";
import { MemoComposer, type ComposerHandle } from "../notes";
import "../notes/editor/layout-stubs.test-support";
import { registerTodoComposerSources, todoDateSuggestions, todoPrioritySuggestions } from ".";

// The caret gets a rectangle, so the popup has a place to show.
Range.prototype.getClientRects = () => [new DOMRect(40, 20, 1, 16)] as unknown as DOMRectList;

// Tuesday 3 March 2026.
const NOW = new Date(2026, 2, 3, 10);

beforeAll(() => setInterfaceLanguage("en"));
afterEach(() => {
  cleanup();
  vi.useRealTimers();
  localStorage.clear();
});

describe("suggestion lists", () => {
  const dates = (q: string) => todoDateSuggestions(q, NOW).map((s) => `${s.label} ${s.field} ${s.date}`);
  const priorities = (q: string) => todoPrioritySuggestions(q).map((s) => `${s.label} ${s.insert}`);

  it.each([
    [
      "",
      [
        "今天 due 2026-03-03",
        "明天 due 2026-03-04",
        "后天 due 2026-03-05",
        "下周一 due 2026-03-09",
        "一周后 due 2026-03-10",
        "下个月 due 2026-04-03",
      ],
      ["重要且紧急 ⏫", "重要不紧急 🔼", "紧急不重要 🔽", "不重要不紧急 ⏬"],
    ],
    ["明", ["明天 due 2026-03-04"], []],
    ["开始明天", ["开始明天 start 2026-03-04"], []],
    [
      "计划",
      [
        "计划今天 scheduled 2026-03-03",
        "计划明天 scheduled 2026-03-04",
        "计划后天 scheduled 2026-03-05",
        "计划下周一 scheduled 2026-03-09",
        "计划一周后 scheduled 2026-03-10",
        "计划下个月 scheduled 2026-04-03",
      ],
      [],
    ],
    ["计划周五", ["计划周五 scheduled 2026-03-06"], []],
    ["高", [], ["重要且紧急 ⏫"]],
    ["不急", [], ["不重要不紧急 ⏬"]],
    ["3-5", ["3-5 due 2026-03-05"], []],
    ["月", ["下个月 due 2026-04-03", "月底 due 2026-03-31"], []],
  ])("@%s", (query, dateRows, priorityRows) => {
    expect(dates(query)).toEqual(dateRows);
    expect(priorities(query)).toEqual(priorityRows);
  });
});

// The first composer of the file loads the editor: slow on a busy machine.
describe("@ in the memo composer", { timeout: 20_000 }, () => {
  function mount() {
    vi.useFakeTimers({ toFake: ["Date"], now: NOW });
    registerTodoComposerSources();
    registerTodoComposerSources();
    const ref = createRef<ComposerHandle>();
    render(
      <QueryClientProvider client={new QueryClient()}>
        <MemoComposer cacheKey="todo-test" tags={[]} memoLinks={[]} onSave={async () => undefined} composerRef={ref} />
      </QueryClientProvider>,
    );
    const type = (text: string) =>
      act(() => {
        const { caret } = ref.current!.textBeforeCaret();
        ref.current!.replaceRange(caret, caret, text);
      });
    const options = () => screen.queryAllByRole("option").map((o) => o.textContent);
    return { ref, type, options };
  }

  it("offers dates and priorities on a task line and writes the picked marker", () => {
    const { ref, type, options } = mount();
    type("- [ ] 交报告 @");
    expect(screen.getByRole("listbox", { name: "Date suggestions" })).toBeTruthy();
    expect(options()).toHaveLength(10);
    type("明");
    expect(options()).toEqual(["明天2026-03-04"]);
    act(() => void fireEvent.keyDown(document.querySelector(".cm-content")!, { key: "Enter" }));
    expect(ref.current!.getContent()).toBe("- [ ] 交报告 📅 2026-03-04 ");
    type("@高");
    act(() => void fireEvent.click(screen.getByRole("option")));
    expect(ref.current!.getContent()).toBe("- [ ] 交报告 📅 2026-03-04 ⏫ ");
  });

  it.each(["明天见 @明", "1. [ ] ordered @明", "- plain @明"])("shows nothing on %j", (line) => {
    const { type, options } = mount();
    type(line);
    expect(options()).toEqual([]);
  });
});
