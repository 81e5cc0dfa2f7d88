// The list of a suggestion popup, placed at the caret (window coordinates) in the document's body: a
// composer inside a scrolled list lies in an element with "contain", which would place a fixed box
// from itself instead of from the window. Pointer presses keep the editor's focus.
import type { ReactNode } from "react";
import { createPortal } from "react-dom";
import type { Suggestions } from "./use-suggestions";

export interface SuggestionPopupProps<T> {
  suggestions: Suggestions<T>;
  label: string;
  render: (item: T) => ReactNode;
  itemKey: (item: T) => string;
}

export function SuggestionPopup<T>({ suggestions, label, render, itemKey }: SuggestionPopupProps<T>) {
  if (!suggestions.open) return null;
  const { position, list, selectedIndex, pick } = suggestions;
  return createPortal(
    <ul
      className="memo-suggestions"
      role="listbox"
      aria-label={label}
      style={{ position: "fixed", left: position?.left ?? 0, top: position?.top, bottom: position?.bottom }}
      onMouseDown={(event) => event.preventDefault()}
    >
      {list.map((item, index) => (
        <li
          key={itemKey(item)}
          role="option"
          aria-selected={index === selectedIndex}
          className={index === selectedIndex ? "memo-suggestion is-selected" : "memo-suggestion"}
          onClick={() => pick(index)}
        >
          {render(item)}
        </li>
      ))}
    </ul>,
    document.body,
  );
}
