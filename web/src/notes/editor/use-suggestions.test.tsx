// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { useRef } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import type { EditorHandle } from "./handle";
import "./layout-stubs.test-support";
import { LivePreviewEditor } from "./LivePreviewEditor";
import { filterTags, tagText } from "./memo-suggestions";
import { suggestionQuery } from "./suggestion-query";
import { SuggestionPopup } from "./SuggestionPopup";
import { BLUR_CLOSE_MS, IME_GRACE_MS, useSuggestions } from "./use-suggestions";

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe("suggestion query", () => {
  it.each([
    ["#Pro", 10, "#", { query: "pro", text: "#Pro", start: 6 }],
    ["see #a#bc", 9, "#", { query: "bc", text: "#bc", start: 6 }],
    ["word ", 5, "#", null],
    ["#tag other", 10, "#", null],
    ["go [[Ideas", 10, "[[", { query: "ideas", text: "[[Ideas", start: 3 }],
    ["go [[Plan for spring", 20, "[[", { query: "plan for spring", text: "[[Plan for spring", start: 3 }],
    ["[[a]] and more", 14, "[[", null],
    ["@明天", 3, "@", { query: "明天", text: "@明天", start: 0 }],
  ])("%j at %i with %j", (before, caret, trigger, expected) => {
    // The line sits at the end of a longer document: offsets are document offsets.
    expect(suggestionQuery(before, caret, trigger)).toEqual(expected);
  });
});

function Harness({ items, picked }: { items: string[]; picked: (tag: string, text: string, start: number) => void }) {
  const editor = useRef<EditorHandle>(null);
  const frame = useRef<HTMLDivElement>(null);
  const suggestions = useSuggestions({
    editorRef: editor,
    viewRef: frame,
    editorActions: editor,
    triggerChar: "#",
    items,
    filterItems: filterTags,
    onAutocomplete: (tag, text, start, actions) => {
      picked(tag, text, start);
      actions.current!.replaceRange(start, start + text.length, tagText(tag));
    },
  });
  return (
    <div ref={frame}>
      <LivePreviewEditor initialContent="" handleRef={editor} autoFocus />
      <SuggestionPopup suggestions={suggestions} label="tags" itemKey={(t) => t} render={(t) => t} />
      <div data-testid="handle" ref={(el) => void (el && Object.assign(el, { handle: editor }))} />
    </div>
  );
}

function setup() {
  const picked = vi.fn();
  const view = render(<Harness items={["project", "progress", "reading"]} picked={picked} />);
  const handle = (screen.getByTestId("handle") as unknown as { handle: { current: EditorHandle } }).handle.current;
  const content = view.container.querySelector(".cm-content") as HTMLElement;
  const type = (text: string) =>
    act(() => {
      const { caret } = handle.textBeforeCaret();
      handle.replaceRange(caret, caret, text);
    });
  const key = (k: string, target: Element = content) => act(() => void fireEvent.keyDown(target, { key: k }));
  const options = () =>
    screen.queryAllByRole("option").map((o) => `${o.getAttribute("aria-selected") === "true" ? ">" : ""}${o.textContent}`);
  return { handle, content, frame: view.container.firstElementChild!, type, key, options, picked };
}

describe("suggestion popup", () => {
  it("lists the filtered items while the word at the caret starts with the trigger", () => {
    const { type, options } = setup();
    type("note #pro");
    expect(options()).toEqual([">project", "progress"]);
    type("g");
    expect(options()).toEqual([">progress"]);
    type(" ");
    expect(options()).toEqual([]);
  });

  it("stands at the caret in the page's own layer: no scrolled list's containment holds it", () => {
    const { type } = setup();
    type("#pro");
    // A fixed box inside an element with "contain" is placed from that element, not from the window.
    expect(screen.getByRole("listbox").parentElement).toBe(document.body);
  });

  it("moves round the list with the arrow keys and picks with Enter or Tab", () => {
    const { handle, type, key, options, picked } = setup();
    type("#pro");
    key("ArrowDown");
    expect(options()).toEqual(["project", ">progress"]);
    key("ArrowDown");
    expect(options()).toEqual([">project", "progress"]);
    key("ArrowUp");
    expect(options()).toEqual(["project", ">progress"]);
    key("Enter");
    expect(picked).toHaveBeenCalledWith("progress", "#pro", 0);
    expect(handle.getContent()).toBe("#progress ");
    expect(options()).toEqual([]);
    type("#rea");
    key("Tab");
    expect(handle.getContent()).toBe("#progress #reading ");
  });

  it.each(["Escape", "ArrowLeft", "ArrowRight"])("%s closes it", (k) => {
    const { type, key, options } = setup();
    type("#pro");
    key(k);
    expect(options()).toEqual([]);
  });

  it("stays closed after Escape until the text changes again", () => {
    const { handle, type, key, options } = setup();
    type("#pro");
    key("Escape");
    act(() => handle.setCursorPosition(3));
    act(() => handle.setCursorPosition(4));
    expect(options()).toEqual([]);
    type("j");
    expect(options()).toEqual([">project"]);
  });

  it("leaves keys alone while an input method composes and for a moment after", () => {
    const { handle, content, frame, type, key, options, picked } = setup();
    const now = vi.spyOn(performance, "now").mockReturnValue(1000);
    type("#pro");
    // The input method's own keys go to the popup's frame, not to the editor: a synthetic
    // composition makes no text, and what the editor then does with a bare Enter hangs on its own
    // wall-clock guard after a composition, which a busy machine overruns.
    act(() => void fireEvent.compositionStart(content));
    key("ArrowDown", frame);
    key("Enter", frame);
    expect(options()).toEqual([">project", "progress"]);
    act(() => void fireEvent.compositionEnd(content));
    now.mockReturnValue(1000 + IME_GRACE_MS - 1);
    key("Enter", frame);
    expect(picked).not.toHaveBeenCalled();
    expect(handle.getContent()).toBe("#pro");
    now.mockReturnValue(1000 + IME_GRACE_MS);
    key("Enter");
    expect(handle.getContent()).toBe("#project ");
  });

  it("closes a moment after the editor loses the focus", () => {
    vi.useFakeTimers();
    const { content, type, options } = setup();
    type("#pro");
    act(() => void fireEvent.focusOut(content));
    act(() => void vi.advanceTimersByTime(BLUR_CLOSE_MS - 1));
    expect(options()).toHaveLength(2);
    act(() => void vi.advanceTimersByTime(1));
    expect(options()).toEqual([]);
  });
});
