// The composer's suggestion popup: while the word at the caret starts with the trigger, the
// filtered items show below the caret (above it when the room below is short). ArrowDown and
// ArrowUp move round the list, Enter or Tab picks, Escape, ArrowLeft and ArrowRight close it.
// Keys are left alone while an input method composes and for 100 ms after it ends.
import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import type { EditorHandle } from "./handle";
import { suggestionQuery, type SuggestionQuery } from "./suggestion-query";

export const IME_GRACE_MS = 100;
export const BLUR_CLOSE_MS = 150;
const ROOM_BELOW_PX = 240;

export interface SuggestionPosition {
  left: number;
  /** Set when the popup sits below the caret. */
  top?: number;
  /** Set when it sits above: the distance from the window's bottom. */
  bottom?: number;
}

export interface SuggestionOptions<T, A> {
  editorRef: RefObject<EditorHandle | null>;
  /** The element around the editor: keys, focus and the input method are watched on it. */
  viewRef: RefObject<HTMLElement | null>;
  /** Passed to `onAutocomplete` unchanged. */
  editorActions: A;
  triggerChar: string;
  items: readonly T[];
  filterItems: (items: readonly T[], query: string) => T[];
  onAutocomplete: (item: T, triggerText: string, start: number, actions: A) => void;
}

export interface Suggestions<T> {
  open: boolean;
  list: T[];
  selectedIndex: number;
  position: SuggestionPosition | null;
  pick: (index: number) => void;
  close: () => void;
}

interface Shown<T> {
  query: SuggestionQuery;
  list: T[];
}

function placement(rect: { left: number; top: number; bottom: number } | null): SuggestionPosition | null {
  if (!rect) return null;
  const below = window.innerHeight - rect.bottom;
  if (below < ROOM_BELOW_PX && rect.top > below) return { left: rect.left, bottom: window.innerHeight - rect.top };
  return { left: rect.left, top: rect.bottom };
}

export function useSuggestions<T, A>(options: SuggestionOptions<T, A>): Suggestions<T> {
  const [shown, setShown] = useState<Shown<T> | null>(null);
  const [selectedIndex, setSelectedIndex] = useState(0);
  const [position, setPosition] = useState<SuggestionPosition | null>(null);
  const latest = useRef(options);
  latest.current = options;
  const state = useRef({ shown, selectedIndex, suppressed: false, composing: false, composedAt: -Infinity });
  state.current.shown = shown;
  state.current.selectedIndex = selectedIndex;

  const close = useCallback(() => {
    state.current.suppressed = true;
    setShown(null);
  }, []);

  const recompute = useCallback(() => {
    const { editorRef, triggerChar, items, filterItems } = latest.current;
    const handle = editorRef.current;
    if (!handle || state.current.suppressed) return setShown(null);
    const selection = handle.getSelectionRange();
    if (selection.start !== selection.end) return setShown(null);
    const { text, caret } = handle.textBeforeCaret();
    const query = suggestionQuery(text, caret, triggerChar);
    const list = query ? filterItems(items, query.query) : [];
    if (!query || list.length === 0) return setShown(null);
    const previous = state.current.shown;
    if (!previous || previous.query.start !== query.start || previous.query.query !== query.query) setSelectedIndex(0);
    setShown({ query, list });
    setPosition(placement(handle.caretRect()));
  }, []);

  const pick = useCallback(
    (index: number) => {
      const current = state.current.shown;
      const item = current?.list[index];
      if (!current || item === undefined) return;
      close();
      const { onAutocomplete, editorActions } = latest.current;
      onAutocomplete(item, current.query.text, current.query.start, editorActions);
    },
    [close],
  );

  // Text and caret changes: a text change lifts an earlier close.
  useEffect(() => {
    const handle = options.editorRef.current;
    if (!handle) return;
    return handle.subscribe(({ docChanged }) => {
      if (docChanged) state.current.suppressed = false;
      recompute();
    });
  }, [options.editorRef, recompute]);

  // New items (for example tags that arrived) are filtered again.
  useEffect(() => {
    if (state.current.shown || options.items.length > 0) recompute();
  }, [options.items, recompute]);

  useEffect(() => {
    const element = options.viewRef.current;
    if (!element) return;
    let blurTimer: ReturnType<typeof setTimeout> | undefined;
    const onKey = (event: KeyboardEvent) => {
      const s = state.current;
      if (event.isComposing || s.composing || performance.now() - s.composedAt < IME_GRACE_MS) return;
      const list = s.shown?.list;
      if (!list || list.length === 0) return;
      const stop = () => {
        event.preventDefault();
        event.stopPropagation();
      };
      switch (event.key) {
        case "ArrowDown":
          stop();
          setSelectedIndex((s.selectedIndex + 1) % list.length);
          break;
        case "ArrowUp":
          stop();
          setSelectedIndex((s.selectedIndex - 1 + list.length) % list.length);
          break;
        case "Enter":
        case "Tab":
          stop();
          pick(s.selectedIndex);
          break;
        case "Escape":
          stop();
          close();
          break;
        case "ArrowLeft":
        case "ArrowRight":
          close();
          break;
      }
    };
    const onCompositionStart = () => {
      state.current.composing = true;
    };
    const onCompositionEnd = () => {
      state.current.composing = false;
      state.current.composedAt = performance.now();
    };
    const onFocusOut = () => {
      clearTimeout(blurTimer);
      blurTimer = setTimeout(() => setShown(null), BLUR_CLOSE_MS);
    };
    const onFocusIn = () => clearTimeout(blurTimer);
    element.addEventListener("keydown", onKey, true);
    element.addEventListener("compositionstart", onCompositionStart, true);
    element.addEventListener("compositionend", onCompositionEnd, true);
    element.addEventListener("focusout", onFocusOut);
    element.addEventListener("focusin", onFocusIn);
    return () => {
      clearTimeout(blurTimer);
      element.removeEventListener("keydown", onKey, true);
      element.removeEventListener("compositionstart", onCompositionStart, true);
      element.removeEventListener("compositionend", onCompositionEnd, true);
      element.removeEventListener("focusout", onFocusOut);
      element.removeEventListener("focusin", onFocusIn);
    };
  }, [options.viewRef, pick, close]);

  const open = shown !== null && shown.list.length > 0;
  return { open, list: shown?.list ?? [], selectedIndex, position, pick, close };
}
