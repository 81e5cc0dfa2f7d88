// The memo lists' search field. What the user types reaches the address's memo filters after a short
// pause (in place, no history entry), so back and forward bring a search back; a search changed in the
// address (back, forward, a link) shows in the field. Escape clears it; Ctrl+K (the user's
// "global.search-focus" binding) and the page event "focus-search" focus it.
import { useEffect, useRef, useState } from "react";
import { useT } from "../../kit";
import { useShortcut } from "../../shortcuts";
import { useMemoFilter } from "./MemoFilterProvider";
import { searchOf, withSearch } from "./search-filter";

export const SEARCH_DEBOUNCE_MS = 200;

export function SearchField() {
  const t = useT();
  const { filters, setFilters } = useMemoFilter();
  const inAddress = searchOf(filters);
  const [text, setText] = useState(inAddress);
  const input = useRef<HTMLInputElement>(null);
  const latest = useRef({ filters, setFilters });
  latest.current = { filters, setFilters };
  // While an input method composes, the text waits; its end (a new `composed`) lets it through.
  const composing = useRef(false);
  const [composed, setComposed] = useState(0);

  const commit = useRef((query: string) => {
    const { filters: current, setFilters: set } = latest.current;
    if (searchOf(current) !== query.trim()) set(withSearch(current, query));
  }).current;

  // A search the address brought (back, forward, a link) replaces what the field shows.
  const shown = useRef(inAddress);
  useEffect(() => {
    if (inAddress === shown.current) return;
    shown.current = inAddress;
    setText(inAddress);
  }, [inAddress]);

  useEffect(() => {
    if (composing.current || text.trim() === shown.current) return;
    const timer = setTimeout(() => {
      shown.current = text.trim();
      commit(text);
    }, SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [text, composed, commit]);

  useEffect(() => {
    const focus = () => input.current?.focus();
    window.addEventListener("focus-search", focus);
    return () => window.removeEventListener("focus-search", focus);
  }, []);
  useShortcut("global.search-focus", () => input.current?.focus(), { skipWhenInputFocused: true });

  return (
    <input
      ref={input}
      type="search"
      className="memo-search-field"
      data-topbar-search
      value={text}
      placeholder={t("memo-search.placeholder")}
      aria-label={t("memo-search.label")}
      onChange={(e) => setText(e.target.value)}
      onCompositionStart={() => (composing.current = true)}
      onCompositionEnd={(e) => {
        composing.current = false;
        setText(e.currentTarget.value);
        setComposed((n) => n + 1);
      }}
      onKeyDown={(e) => {
        if (e.key !== "Escape") return;
        e.preventDefault();
        if (text === "") return e.currentTarget.blur();
        setText("");
        shown.current = "";
        commit("");
      }}
    />
  );
}
