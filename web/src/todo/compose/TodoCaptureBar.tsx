// The wide page's one-line quick add: what the parser reads out of the typed line shows on the chip
// as the user types; the chip's menu picks a date, a priority and a list. Enter hands text and
// choices to the page, and a stored task clears the bar; a refused one keeps everything as it was.
import { useEffect, useRef, useState, type RefObject } from "react";
import type { TodoList } from "../../frame/service/api";
import { useT } from "../../kit";
import { captureDateLabel, type CaptureChoices } from "../capture";
import { PRIORITY_COLORS } from "../priority";
import { TaskDatePicker } from "../detail/TaskDatePicker";
import { CaptureMenu } from "./CaptureMenu";
import { ComposeIcon } from "./ComposeIcon";
import { captureView } from "./capture-view";
import "./compose.css";

export interface TodoCaptureBarProps {
  now: Date;
  lists: readonly TodoList[];
  activeListUid?: string | undefined;
  /** The selected day, else the active quick filter's day. */
  defaultDay?: string | undefined;
  onSubmit(text: string, choices: CaptureChoices): Promise<boolean>;
  onCreateList?: (() => void) | undefined;
  inputRef?: RefObject<HTMLInputElement | null>;
}

export function TodoCaptureBar({ now, lists, activeListUid, defaultDay, onSubmit, onCreateList, inputRef }: TodoCaptureBarProps) {
  const t = useT();
  const [text, setText] = useState("");
  const [choices, setChoices] = useState<CaptureChoices>({});
  const [menuOpen, setMenuOpen] = useState(false);
  const [pickerOpen, setPickerOpen] = useState(false);
  const sending = useRef(false);
  useEffect(() => setChoices(({ listUid: _, ...rest }) => rest), [activeListUid]);

  const view = captureView(text, choices, now, defaultDay, activeListUid);
  const listName = lists.find((l) => l.uid === view.listUid)?.name;
  const placeholder = t("todo.capture.placeholder", { list: listName ?? t("todo.lists.all") });
  const choose = (patch: CaptureChoices) => setChoices((c) => ({ ...c, ...patch }));

  const submit = async () => {
    if (sending.current || !view.merged || view.merged.title.trim() === "") return;
    sending.current = true;
    try {
      if (await onSubmit(text, { ...choices, listUid: view.listUid })) {
        setText("");
        setChoices({});
      }
    } finally {
      sending.current = false;
    }
  };

  return (
    <form
      className="todo-capture-bar"
      onSubmit={(e) => {
        e.preventDefault();
        void submit();
      }}
    >
      <input
        ref={inputRef}
        className="todo-capture-input"
        value={text}
        placeholder={placeholder}
        aria-label={placeholder}
        onChange={(e) => setText(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === "Enter" && e.nativeEvent.isComposing) e.preventDefault();
        }}
      />
      <div className="todo-capture-chip-wrap">
        <button
          type="button"
          className="todo-capture-chip"
          aria-haspopup="menu"
          aria-expanded={menuOpen}
          data-testid="capture-chip"
          onClick={() => setMenuOpen((o) => !o)}
        >
          {view.priority && <ComposeIcon name="flag" size={14} color={PRIORITY_COLORS[view.priority]} />}
          <ComposeIcon name="calendar" size={14} />
          <span>{captureDateLabel(view.date, view.time, now, t)}</span>
        </button>
        {menuOpen && (
          <CaptureMenu
            now={now}
            view={view}
            lists={lists}
            onChoose={choose}
            onChooseDate={() => setPickerOpen(true)}
            onCreateList={onCreateList}
            onClose={() => setMenuOpen(false)}
          />
        )}
      </div>
      <TaskDatePicker
        open={pickerOpen}
        onClose={() => setPickerOpen(false)}
        taskText={text.trim() || t("todo.capture.no-date")}
        fields={["scheduled"]}
        values={{ scheduled: view.date }}
        withTime={false}
        now={now}
        onConfirm={(changes) => choose({ scheduled: changes.scheduled ?? "" })}
      />
    </form>
  );
}
