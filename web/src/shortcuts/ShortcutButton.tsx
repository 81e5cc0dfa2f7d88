// The button of one shortcut: shows its key caps; clicked, it records the next combination typed on it.
import { useState, type KeyboardEvent } from "react";
import { toast, useT } from "../kit";
import type { BindingMap } from "./bindings";
import { keyCaps } from "./display";
import { recorderStep } from "./recorder";
import { shortcutLabelKey, type ShortcutEntry } from "./registry";

export interface ShortcutButtonProps {
  entry: ShortcutEntry;
  bindings: BindingMap;
  registry: readonly ShortcutEntry[];
  save(id: string, combo: string): Promise<void>;
}

export function ShortcutButton({ entry, bindings, registry, save }: ShortcutButtonProps) {
  const t = useT();
  const [recording, setRecording] = useState(false);
  const [message, setMessage] = useState<string | undefined>();
  const stop = () => {
    setRecording(false);
    setMessage(undefined);
  };
  const write = (combo: string) => void save(entry.id, combo).catch(() => toast.error(t("message.error")));
  const onKeyDown = (e: KeyboardEvent<HTMLButtonElement>) => {
    if (!recording) return;
    e.preventDefault();
    e.stopPropagation();
    const step = recorderStep(e.nativeEvent, entry, bindings, registry);
    switch (step.kind) {
      case "cancel":
        return stop();
      case "reset":
        if (step.combo) write(step.combo);
        return stop();
      case "save":
        write(step.combo);
        return stop();
      case "message":
        return setMessage(t(step.key));
      case "conflict":
        return setMessage(t("shortcuts.conflict", { name: t(shortcutLabelKey(step.with.id)) }));
      case "wait":
        return;
    }
  };
  const combo = bindings[entry.id] ?? entry.combo;
  return (
    <div className="shortcut-binding">
      <button
        type="button"
        className="shortcut-keys"
        data-recording={recording || undefined}
        aria-label={t(shortcutLabelKey(entry.id))}
        onClick={(e) => {
          e.currentTarget.focus();
          setRecording(true);
        }}
        onKeyDown={onKeyDown}
        onBlur={stop}
      >
        {recording ? t("shortcuts.press-new-keys") : keyCaps(combo).map((cap, i) => <kbd key={i}>{cap}</kbd>)}
      </button>
      {recording && (
        <small className="shortcut-hint" role="status">
          {message ?? t("shortcuts.esc-to-cancel")}
        </small>
      )}
    </div>
  );
}
