// The wide layout's search: a field in place of the column title, opened by its button or "/",
// closed by the button or Escape on an empty field. It is in force while open with a query.
import { useCallback, useEffect, useRef, useState } from "react";
import { useT } from "../../kit";
import { PageIcon } from "../page/page-icons";

const isEditable = (target: EventTarget | null) =>
  target instanceof HTMLElement && (target.isContentEditable || ["INPUT", "TEXTAREA", "SELECT"].includes(target.tagName));

export function useWideSearch(selecting: boolean) {
  const [open, setOpen] = useState(false);
  const [query, setQuery] = useState("");
  const field = useRef<HTMLInputElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  const close = useCallback((refocus: boolean) => {
    setOpen(false);
    setQuery("");
    if (refocus) requestAnimationFrame(() => button.current?.focus());
  }, []);
  const clear = useCallback(() => {
    setQuery("");
    field.current?.focus();
  }, []);

  useEffect(() => {
    if (selecting) close(false);
  }, [selecting, close]);
  useEffect(() => {
    if (open) field.current?.focus();
  }, [open]);
  useEffect(() => {
    const onKey = (e: KeyboardEvent) => {
      if (e.key !== "/" || e.metaKey || e.ctrlKey || e.altKey || selecting || isEditable(e.target)) return;
      e.preventDefault();
      setOpen(true);
      field.current?.focus();
    };
    document.addEventListener("keydown", onKey);
    return () => document.removeEventListener("keydown", onKey);
  }, [selecting]);

  return { open, query, active: open && query.trim() !== "", field, button, setOpen, setQuery, close, clear };
}

export type WideSearch = ReturnType<typeof useWideSearch>;

/** The search field that replaces the column title, with its result count and clear button. */
export function SearchField({ search, count }: { search: WideSearch; count: number }) {
  const t = useT();
  return (
    <div className="todo-search" role="search">
      <input
        ref={search.field}
        className="todo-search-field"
        placeholder={t("todo.search.placeholder")}
        aria-label={t("todo.search.label")}
        value={search.query}
        onChange={(e) => search.setQuery(e.target.value)}
        onKeyDown={(e) => {
          if (e.key !== "Escape") return;
          e.preventDefault();
          if (search.query !== "") search.setQuery("");
          else search.close(true);
        }}
      />
      {search.query !== "" && (
        <button
          type="button"
          className="todo-icon-button"
          aria-label={t("todo.search.clear")}
          title={t("todo.search.clear")}
          onClick={search.clear}
        >
          ×
        </button>
      )}
      {search.active && <span className="todo-search-count">{t("todo.search.results", { count })}</span>}
    </div>
  );
}

export function SearchButton({ search }: { search: WideSearch }) {
  const t = useT();
  return (
    <button
      ref={search.button}
      type="button"
      className="todo-icon-button"
      aria-label={t("todo.search.label")}
      title={t("todo.search.label")}
      aria-pressed={search.open}
      onClick={() => (search.open ? search.close(true) : search.setOpen(true))}
    >
      <PageIcon name="search" />
    </button>
  );
}
