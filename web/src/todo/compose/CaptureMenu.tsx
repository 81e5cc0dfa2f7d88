// The capture chip's menu: a date (today, tomorrow, the day after, any day, or none), a priority and
// a list, with the hint of what the line may say.
import { useRef, useState } from "react";
import type { TodoList } from "../../frame/service/api";
import { useDismiss, useT } from "../../kit";
import type { CaptureChoices } from "../capture";
import { parseDatePhrase } from "../date-phrase";
import { ListGlyph } from "../lists/ListGlyph";
import { listColorVar, listIconOf } from "../lists/list-style";
import { PRIORITY_LEVELS, type Priority } from "../markers";
import { PRIORITY_COLORS, PRIORITY_NUMERALS, priorityQuadrantLabel } from "../priority";
import { ComposeIcon } from "./ComposeIcon";
import type { CaptureView } from "./capture-view";

const DAYS = [
  { phrase: "今天", key: "todo.date.today" },
  { phrase: "明天", key: "todo.date.tomorrow" },
  { phrase: "后天", key: "todo.capture.day-after" },
] as const;

export function CaptureMenu({
  now,
  view,
  lists,
  onChoose,
  onChooseDate,
  onCreateList,
  onClose,
}: {
  now: Date;
  view: CaptureView;
  lists: readonly TodoList[];
  onChoose(patch: CaptureChoices): void;
  onChooseDate(): void;
  onCreateList?: (() => void) | undefined;
  onClose(): void;
}) {
  const t = useT();
  const root = useRef<HTMLDivElement>(null);
  const [listsOpen, setListsOpen] = useState(false);
  useDismiss(root, true, onClose);
  const pick = (run: () => void) => () => {
    onClose();
    run();
  };
  const listName = lists.find((l) => l.uid === view.listUid)?.name ?? t("todo.capture.list-none");
  const priorityButton = (level: Priority | null) => (
    <button
      key={level ?? "none"}
      type="button"
      className="todo-capture-priority"
      aria-pressed={view.priority === level}
      onClick={() => onChoose({ priority: level })}
    >
      {level && (
        <>
          <span className="todo-capture-dot" style={{ background: PRIORITY_COLORS[level] }} aria-hidden="true" />
          <span className="todo-capture-numeral">{PRIORITY_NUMERALS[level]}</span>
        </>
      )}
      <span>{level ? priorityQuadrantLabel(level, t) : t("todo.detail.priority-none")}</span>
    </button>
  );
  const listRow = (uid: string, name: string, list?: TodoList) => (
    <button
      key={uid || "none"}
      type="button"
      role="menuitemradio"
      aria-checked={view.listUid === uid}
      className="todo-capture-item"
      onClick={pick(() => onChoose({ listUid: uid }))}
    >
      {list && <ListGlyph icon={listIconOf(list.icon)} color={listColorVar(list.color)} size={14} />}
      <span>{name}</span>
      {view.listUid === uid && <span aria-hidden="true">✓</span>}
    </button>
  );

  return (
    <div ref={root} className="todo-capture-menu" role="menu">
      <p className="todo-capture-heading">{t("todo.capture.menu-date")}</p>
      <div className="todo-capture-days">
        {DAYS.map(({ phrase, key }) => {
          const date = parseDatePhrase(phrase, now)!;
          return (
            <button key={phrase} type="button" aria-pressed={view.date === date} onClick={pick(() => onChoose({ scheduled: date }))}>
              {t(key)}
            </button>
          );
        })}
      </div>
      <button type="button" role="menuitem" className="todo-capture-item" onClick={pick(onChooseDate)}>
        {t("todo.capture.choose-date")}
      </button>
      {view.date !== "" && (
        <button type="button" role="menuitem" className="todo-capture-item" onClick={pick(() => onChoose({ scheduled: "" }))}>
          {t("todo.capture.clear-date")}
        </button>
      )}
      <p className="todo-capture-heading">{t("todo.capture.menu-priority")}</p>
      <div className="todo-capture-priorities">
        {PRIORITY_LEVELS.map(priorityButton)}
        {priorityButton(null)}
      </div>
      <button
        type="button"
        role="menuitem"
        aria-haspopup="menu"
        aria-expanded={listsOpen}
        className="todo-capture-item"
        onClick={() => setListsOpen((o) => !o)}
      >
        <span>{`${t("todo.capture.menu-list")} · ${listName}`}</span>
        <ComposeIcon name="chevron" size={14} />
      </button>
      {listsOpen && (
        <div role="menu" className="todo-capture-lists">
          {listRow("", t("todo.capture.list-none"))}
          {lists.map((list) => listRow(list.uid, list.name, list))}
          {onCreateList && (
            <button type="button" role="menuitem" className="todo-capture-item" onClick={pick(onCreateList)}>
              {t("todo.capture.new-list")}
            </button>
          )}
        </div>
      )}
      <p className="todo-capture-hint">{t("todo.capture.hint")}</p>
    </div>
  );
}
