// The composer's "@" popup on a task line: date suggestions that write a 📅, 🛫 or ⏳ date, and
// the priority levels; a pick replaces "@" and the query by the marker.
import { useCallback, useState } from "react";
import { useT } from "../kit";
import { useSuggestions, type ComposerPopupProps } from "../notes";
import { DateFieldIcon, PriorityIcon } from "./icons";
import { suggestionInsert, TASK_SUGGESTION_LINE, todoSuggestions, type TodoSuggestion } from "./suggestions";
import "./todo.css";

const NO_ITEMS: readonly TodoSuggestion[] = [];

export function TodoSuggestions({ editorRef, viewRef, editorActions }: ComposerPopupProps) {
  const t = useT();
  const [now] = useState(() => new Date());
  const filterItems = useCallback(
    (_: readonly TodoSuggestion[], query: string) =>
      TASK_SUGGESTION_LINE.test(editorRef.current?.textBeforeCaret().text ?? "") ? todoSuggestions(query, now) : [],
    [editorRef, now],
  );
  const popup = useSuggestions({
    editorRef,
    viewRef,
    editorActions,
    triggerChar: "@",
    items: NO_ITEMS,
    filterItems,
    onAutocomplete: (item, text, start, actions) => actions.current?.replaceRange(start, start + text.length, suggestionInsert(item)),
  });
  if (!popup.open || !popup.position) return null;
  const { position, list, selectedIndex, pick } = popup;
  return (
    <ul
      className="memo-suggestions todo-suggestions"
      role="listbox"
      aria-label={t("editor.date-suggestions-list")}
      style={{ position: "fixed", left: position.left, top: position.top, bottom: position.bottom }}
      onMouseDown={(event) => event.preventDefault()}
    >
      {list.map((s, index) => (
        <li
          key={`${s.kind}:${s.item.label}`}
          role="option"
          aria-selected={index === selectedIndex}
          className={index === selectedIndex ? "memo-suggestion is-selected" : "memo-suggestion"}
          onClick={() => pick(index)}
        >
          {s.kind === "date" ? <DateFieldIcon field={s.item.field} /> : <PriorityIcon priority={s.item.priority} />}
          <span className="todo-suggestion-label">{s.item.label}</span>
          {s.kind === "date" && <span className="todo-suggestion-date">{s.item.date}</span>}
        </li>
      ))}
    </ul>
  );
}
