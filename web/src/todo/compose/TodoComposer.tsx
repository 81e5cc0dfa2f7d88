// The narrow layout's composer: a bottom sheet with the title (parsed as it is typed), a note, a
// receipt line and the tools for date, reminder, priority and tidying; the round button adds the
// to-do, or dictates one while there is nothing to add.
import { useRef, useState } from "react";
import { Dialog, useT } from "../../kit";
import { TaskDatePicker } from "../detail/TaskDatePicker";
import { ReminderPicker } from "../reminders/presets/ReminderPicker";
import { ComposeIcon } from "./ComposeIcon";
import { effectiveDraft, draftToSave, NOTE_LIMIT, tidyDraft, TITLE_LIMIT, titleToSend, type ComposerDraft } from "./composer-draft";
import { DictationBar } from "./DictationBar";
import { PriorityPopover } from "./PriorityPopover";
import type { NewTaskTarget, SaveNewTask } from "./save-new-task";
import { useComposerDictation, type DictationNotice } from "./use-composer-dictation";
import { useKeyboardInset } from "./use-keyboard-inset";

export interface TodoComposerProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  draft: ComposerDraft;
  onDraftChange(draft: ComposerDraft): void;
  target: NewTaskTarget;
  onSubmit: SaveNewTask;
}

type Receipt = { key: string; error: boolean } | null;
const NOTICES: Record<DictationNotice, string> = {
  empty: "todo.composer.empty-transcript",
  network: "todo.composer.network",
  denied: "todo.composer.mic-denied",
  failed: "todo.composer.start-failed",
};

export function TodoComposer({ open, onOpenChange, draft, onDraftChange, target, onSubmit }: TodoComposerProps) {
  const t = useT();
  const [receipt, setReceipt] = useState<Receipt>(null);
  const [sending, setSending] = useState(false);
  const [dateOpen, setDateOpen] = useState(false);
  const [reminderOpen, setReminderOpen] = useState(false);
  const [priorityOpen, setPriorityOpen] = useState(false);
  const reminderButton = useRef<HTMLButtonElement>(null);
  const latest = useRef(draft);
  latest.current = draft;
  const inset = useKeyboardInset(open);
  const now = new Date();

  const change = (patch: Partial<ComposerDraft>) => {
    setReceipt(null);
    onDraftChange({ ...latest.current, ...patch });
  };
  const dictation = useComposerDictation({
    onInterim: (title) => onDraftChange({ ...latest.current, title }),
    onFinal: (title) => onDraftChange(tidyDraft({ ...latest.current, title }, new Date()).draft),
    onNotice: (notice) => setReceipt({ key: NOTICES[notice], error: true }),
  });
  const effective = effectiveDraft(draft, now);
  const sendable = titleToSend(draft, now) !== "";

  const close = () => {
    if (dictation.recording) return;
    dictation.discard();
    onOpenChange(false);
  };
  const send = async () => {
    if (sending || !sendable) return;
    setSending(true);
    try {
      if (await onSubmit(draftToSave(latest.current, new Date()), target)) {
        onDraftChange({ title: "" });
        setReceipt(null);
        onOpenChange(false);
      }
    } finally {
      setSending(false);
    }
  };
  const tidy = () => {
    const result = tidyDraft(draft, now);
    onDraftChange(result.draft);
    setReceipt({ key: result.tidied ? "todo.composer.tidied" : "todo.composer.nothing-to-tidy", error: false });
  };
  const tool = (label: string, icon: Parameters<typeof ComposeIcon>[0]["name"], pressed: boolean | undefined, onClick: () => void) => (
    <button type="button" className="todo-composer-tool" aria-label={t(label)} title={t(label)} aria-pressed={pressed} onClick={onClick}>
      <ComposeIcon name={icon} size={20} />
    </button>
  );

  return (
    <Dialog
      open={open}
      onClose={close}
      title={t("todo.composer.title")}
      variant="sheet"
      dismissible={!dictation.recording}
      className="todo-composer"
    >
      <div className="todo-composer-body" style={{ paddingBottom: inset }}>
        <textarea
          className="todo-composer-title"
          rows={1}
          value={draft.title}
          maxLength={TITLE_LIMIT}
          readOnly={dictation.recording}
          placeholder={t(dictation.recording ? "todo.composer.listening" : "todo.composer.placeholder")}
          aria-label={t("todo.composer.placeholder")}
          onChange={(e) => change({ title: e.target.value })}
        />
        <input
          className="todo-composer-note"
          value={draft.note ?? ""}
          maxLength={NOTE_LIMIT}
          placeholder={t("todo.composer.note")}
          aria-label={t("todo.composer.note")}
          onChange={(e) => change({ note: e.target.value })}
        />
        <p role="status" className="todo-composer-receipt" data-error={receipt?.error || undefined}>
          {receipt && t(receipt.key)}
        </p>
        <div className="todo-composer-bar">
          {dictation.recording ? (
            <DictationBar seconds={dictation.duration} stream={dictation.mediaStream} onStop={dictation.stop} />
          ) : (
            <div className="todo-composer-tools">
              {tool("todo.composer.date", "calendar", !!(effective.start || effective.scheduled || effective.due), () => setDateOpen(true))}
              <span ref={reminderButton} className="todo-composer-anchor">
                {tool("todo.composer.reminder", "bell", !!effective.reminder, () => setReminderOpen(true))}
              </span>
              <span className="todo-composer-anchor">
                {tool("todo.composer.priority", "flag", !!effective.priority, () => setPriorityOpen((o) => !o))}
                {priorityOpen && (
                  <PriorityPopover
                    value={effective.priority ?? null}
                    onPick={(priority) => change({ priority })}
                    onClose={() => setPriorityOpen(false)}
                  />
                )}
              </span>
              {tool("todo.composer.tidy", "wand", undefined, tidy)}
            </div>
          )}
          {dictation.recording ? null : sendable || sending ? (
            <button
              type="button"
              className="todo-composer-round"
              aria-label={t("todo.composer.add")}
              disabled={sending || dictation.finalizing}
              onClick={() => void send()}
            >
              <ComposeIcon name="send" size={20} />
            </button>
          ) : (
            <button
              type="button"
              className="todo-composer-round"
              aria-label={t("todo.composer.dictate")}
              disabled={dictation.finalizing}
              onClick={() => {
                setReceipt(null);
                void dictation.start();
              }}
            >
              <ComposeIcon name="mic" size={20} />
            </button>
          )}
        </div>
      </div>
      <TaskDatePicker
        open={dateOpen}
        onClose={() => setDateOpen(false)}
        taskText={draft.title || t("todo.composer.placeholder")}
        fields={["scheduled", "due"]}
        values={{ start: effective.start ?? "", scheduled: effective.scheduled ?? "", due: effective.due ?? "" }}
        now={now}
        onConfirm={(changes) => change(Object.fromEntries(Object.entries(changes).map(([field, value]) => [field, value ?? ""])))}
      />
      <ReminderPicker
        open={reminderOpen}
        onOpenChange={setReminderOpen}
        taskText={draft.title || t("todo.composer.placeholder")}
        value={effective.reminder ?? ""}
        due={effective.due}
        scheduled={effective.scheduled}
        now={now}
        anchor={reminderOpen ? (reminderButton.current?.getBoundingClientRect() ?? null) : null}
        onSave={(reminder) => change({ reminder })}
        onClear={() => change({ reminder: "" })}
      />
    </Dialog>
  );
}
