// The capture bar as the wide page holds it: the user's lists, the page's active list and default
// day, the list editor for "New list…", and the quick-capture handler that stores the line as a
// transient task in the chosen list, else the active one.
import type { RefObject } from "react";
import { useTodoLists } from "../collection/list-writes";
import type { CaptureChoices } from "../capture";
import { quickCaptureDraft } from "./quick-capture";
import { transientTarget, type SaveNewTask } from "./save-new-task";
import { TodoCaptureBar } from "./TodoCaptureBar";

export interface PageCaptureBarProps {
  now: Date;
  defaultDay: string | undefined;
  activeListUid?: string | undefined;
  saveNewTask: SaveNewTask;
  onCreateList?: (() => void) | undefined;
  inputRef?: RefObject<HTMLInputElement | null>;
}

export function PageCaptureBar({ now, defaultDay, activeListUid, saveNewTask, onCreateList, inputRef }: PageCaptureBarProps) {
  const lists = useTodoLists().data ?? [];
  const onSubmit = async (text: string, choices: CaptureChoices) => {
    const capture = quickCaptureDraft(text, choices, now, defaultDay, activeListUid);
    return capture ? saveNewTask(capture.draft, transientTarget(capture.listUid)) : false;
  };
  return (
    <TodoCaptureBar
      now={now}
      lists={lists}
      activeListUid={activeListUid}
      defaultDay={defaultDay}
      onSubmit={onSubmit}
      onCreateList={onCreateList}
      inputRef={inputRef}
    />
  );
}
