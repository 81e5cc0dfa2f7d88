// The question before a capture view closes on a capture: "recording" while one runs, "draft" for a
// stopped one not saved yet. In the pane it is a modal card over the pane: a click beside it closes
// it, Tab stays among its buttons, and the focus goes back where it was.
import { useEffect, useRef, type KeyboardEvent } from "react";
import { useT } from "../../kit";

export type ConfirmKind = "recording" | "draft";

export interface ConfirmActions {
  /** While the text is filled in, the question offers only to cancel or discard. */
  backfilling: boolean;
  close(): void;
  /** Discards the capture and leaves the view. */
  leave(): void;
  stop(): void;
  save(): void;
}

interface ConfirmButton {
  key: string;
  textKey: string;
  run(): void;
  focus?: boolean;
}

export const confirmTitleKey = (kind: ConfirmKind) =>
  kind === "recording" ? "voice-capture.discard-title" : "voice-capture.draft-close-title";
export const confirmBodyKey = (kind: ConfirmKind) =>
  kind === "recording" ? "voice-capture.discard-body" : "voice-capture.draft-close-body";

function confirmButtons(kind: ConfirmKind, a: ConfirmActions): ConfirmButton[] {
  const after = (run: () => void) => () => (a.close(), run());
  if (kind === "draft")
    return [
      { key: "cancel", textKey: "voice-capture.cancel", run: a.close, focus: true },
      { key: "discard", textKey: "voice-capture.discard-action", run: after(a.leave) },
      { key: "save", textKey: "voice-recording.save-note", run: after(a.save) },
    ];
  return [
    { key: "discard", textKey: "voice-capture.discard-action", run: after(a.leave) },
    { key: "keep", textKey: a.backfilling ? "voice-capture.cancel" : "voice-capture.confirm-continue", run: a.close, focus: true },
    ...(a.backfilling ? [] : [{ key: "stop", textKey: "voice-capture.confirm-stop-save", run: after(a.stop) }]),
  ];
}

/** The question's buttons; the one marked `data-focus` is the one to focus. */
export function ConfirmButtons({ kind, actions }: { kind: ConfirmKind; actions: ConfirmActions }) {
  const t = useT();
  return (
    <div className="voice-confirm-buttons">
      {confirmButtons(kind, actions).map((b) => (
        <button key={b.key} type="button" data-focus={b.focus || undefined} onClick={b.run}>
          {t(b.textKey)}
        </button>
      ))}
    </div>
  );
}

export function CaptureConfirm({ kind, actions }: { kind: ConfirmKind; actions: ConfirmActions }) {
  const t = useT();
  const card = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const before = document.activeElement as HTMLElement | null;
    card.current?.querySelector<HTMLButtonElement>("[data-focus]")?.focus();
    return () => before?.focus?.();
  }, []);
  const cycle = (event: KeyboardEvent) => {
    if (event.key !== "Tab") return;
    const all = [...(card.current?.querySelectorAll<HTMLButtonElement>("button:not(:disabled)") ?? [])];
    const at = all.indexOf(document.activeElement as HTMLButtonElement);
    event.preventDefault();
    all[(at + (event.shiftKey ? all.length - 1 : 1)) % all.length]?.focus();
  };
  return (
    <div className="voice-confirm-backdrop" onMouseDown={(e) => e.target === e.currentTarget && actions.close()}>
      <div
        className="voice-confirm"
        role="alertdialog"
        aria-modal="true"
        aria-labelledby="voice-confirm-title"
        ref={card}
        onKeyDown={cycle}
      >
        <h3 id="voice-confirm-title">{t(confirmTitleKey(kind))}</h3>
        <p>{t(confirmBodyKey(kind))}</p>
        <ConfirmButtons kind={kind} actions={actions} />
      </div>
    </div>
  );
}
