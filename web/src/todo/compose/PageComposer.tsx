// The composer as the narrow page holds it: the draft kept while the sheet is closed, opened by the
// window event "open-todo-composer" with the selected day as the planned date of an undated draft.
import { useEffect, useRef, useState } from "react";
import type { ComposerDraft } from "./composer-draft";
import { transientTarget, type SaveNewTask } from "./save-new-task";
import { TodoComposer } from "./TodoComposer";

export const OPEN_TODO_COMPOSER = "open-todo-composer";

export function PageComposer({ day, saveNewTask }: { day: string | null; saveNewTask: SaveNewTask }) {
  const [open, setOpen] = useState(false);
  const [draft, setDraft] = useState<ComposerDraft>({ title: "" });
  const selected = useRef(day);
  selected.current = day;
  useEffect(() => {
    const onOpen = () => {
      const planned = selected.current;
      if (planned) setDraft((d) => (d.scheduled ? d : { ...d, scheduled: planned }));
      setOpen(true);
    };
    window.addEventListener(OPEN_TODO_COMPOSER, onOpen);
    return () => window.removeEventListener(OPEN_TODO_COMPOSER, onOpen);
  }, []);
  return (
    <TodoComposer
      open={open}
      onOpenChange={setOpen}
      draft={draft}
      onDraftChange={setDraft}
      target={transientTarget(undefined)}
      onSubmit={saveNewTask}
    />
  );
}
