// The button of one shortcut: shows its key caps; clicked, it records the next combination typed on
// it. While it records, every key press on it is its own (before any shortcut of the page) and the
// system-wide hotkeys are off.
import { useEffect, useRef, useState } from "react";
import { grabKeys, toast, useT } from "../kit";
import type { BindingMap } from "./bindings";
import { keyCaps } from "./display";
import { recorderStep } from "./recorder";
import { startRecording } from "./recording";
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
  const onKey = (e: KeyboardEvent) => {
    e.preventDefault();
    const step = recorderStep(e, entry, bindings, registry);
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
  const button = useRef<HTMLButtonElement>(null);
  const latestOnKey = useRef(onKey);
  latestOnKey.current = onKey;
  useEffect(() => {
    if (!recording || !button.current) return;
    const releaseKeys = grabKeys(button.current, (e) => latestOnKey.current(e));
    const endRecording = startRecording();
    return () => {
      releaseKeys();
      endRecording();
    };
  }, [recording]);
  const combo = bindings[entry.id] ?? entry.combo;
  return (
    <div className="shortcut-binding">
      <button
        ref={button}
        type="button"
        className="shortcut-keys"
        data-recording={recording || undefined}
        aria-label={t(shortcutLabelKey(entry.id))}
        onClick={(e) => {
          e.currentTarget.focus();
          setRecording(true);
        }}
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
