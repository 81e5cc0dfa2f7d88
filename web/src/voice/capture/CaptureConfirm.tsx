// The pane's question before it closes on a capture: a modal card over the pane. A click beside it
// closes it, Tab stays among its buttons, and the focus goes back where it was.
import { useEffect, useRef, type KeyboardEvent } from "react";
import { useT } from "../../kit";
import type { LiveVoiceCapture } from "./VoiceCaptureProvider";

export type ConfirmKind = "recording" | "draft";

interface ConfirmButton {
  key: string;
  text: string;
  run(): void;
  focus?: boolean;
}

export function CaptureConfirm({ kind, s, onClose }: { kind: ConfirmKind; s: LiveVoiceCapture; onClose(): void }) {
  const t = useT();
  const card = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    card.current?.querySelector<HTMLButtonElement>("[data-focus]")?.focus();
    return () => before?.focus?.();
  }, []);
  const leave = () => {
    onClose();
    s.discard();
  };
  const buttons: ConfirmButton[] =
    kind === "recording"
      ? [
          { key: "discard", text: t("voice-capture.discard-action"), run: leave },
          { key: "keep", text: t(s.backfilling ? "voice-capture.cancel" : "voice-capture.confirm-continue"), run: onClose, focus: true },
          ...(s.backfilling ? [] : [{ key: "stop", text: t("voice-capture.confirm-stop-save"), run: () => (onClose(), void s.stop()) }]),
        ]
      : [
          { key: "cancel", text: t("voice-capture.cancel"), run: onClose, focus: true },
          { key: "discard", text: t("voice-capture.discard-action"), run: leave },
          { key: "save", text: t("voice-recording.save-note"), run: () => (onClose(), void s.save()) },
        ];
  const cycle = (event: KeyboardEvent) => {
    if (event.key !== "Tab") return;
    const all = [...(card.current?.querySelectorAll<HTMLButtonElement>("button:not(:disabled)") ?? [])];
    const at = all.indexOf(document.activeElement as HTMLButtonElement);
    event.preventDefault();
    all[(at + (event.shiftKey ? all.length - 1 : 1)) % all.length]?.focus();
  };
  const title = kind === "recording" ? "voice-capture.discard-title" : "voice-capture.draft-close-title";
  return (
    <div className="voice-confirm-backdrop" onMouseDown={(e) => e.target === e.currentTarget && onClose()}>
      <div
        className="voice-confirm"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="voice-confirm-title"
        ref={card}
        onKeyDown={cycle}
      >
        <h3 id="voice-confirm-title">{t(title)}</h3>
        <p>{t(kind === "recording" ? "voice-capture.discard-body" : "voice-capture.draft-close-body")}</p>
        <div className="voice-confirm-buttons">
          {buttons.map((b) => (
            <button key={b.key} type="button" data-focus={b.focus || undefined} onClick={b.run}>
              {b.text}
            </button>
          ))}
        </div>
      </div>
    </div>
  );
}
