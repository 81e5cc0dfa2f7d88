// The row under a memo card whose recording sounded like a command: "Run it" carries the command
// out, "Keep as text" leaves the memo; both tell the service and hide the row for this card.
import { useState } from "react";
import { showToast, useT } from "../../kit";
import { useUpdateMemo, type Memo } from "../../notes";
import { dismissVoiceCommand } from "./edit-request";
import { suggestedAction } from "./suggestion";
import "./voice-edit.css";

export function CommandSuggestionRow({ memo }: { memo: Memo }) {
  const t = useT();
  const update = useUpdateMemo();
  const [answered, setAnswered] = useState<ReadonlySet<string>>(new Set());
  const [busy, setBusy] = useState(false);
  const attachment = memo.attachments?.find((a) => a.name && a.voiceCommandSuggestion && !answered.has(a.name));
  const memoName = memo.name;
  if (!attachment?.name || !memoName) return null;
  const name = attachment.name;
  const action = suggestedAction(memo.content ?? "", attachment);

  const dismiss = async (executed: boolean) => {
    await dismissVoiceCommand(name, executed);
    setAnswered((done) => new Set(done).add(name));
  };
  const run = async () => {
    if (action.kind === "blocked") return;
    setBusy(true);
    try {
      await (action.kind === "pin"
        ? update.mutateAsync({ update: { name: memoName, pinned: action.value }, updateMask: ["pinned"] })
        : update.mutateAsync({ update: { name: memoName, content: action.content }, updateMask: ["content"] }));
    } catch (failure) {
      console.error("apply voice command suggestion failed", failure);
      showToast(t("voice-edit.command-suggestion-failed"), "error");
      setBusy(false);
      return;
    }
    await dismiss(true);
    setBusy(false);
  };
  const keep = async () => {
    setBusy(true);
    await dismiss(false);
    setBusy(false);
  };

  const item = action.kind === "content" && action.item !== undefined ? ` · ${action.item}` : "";
  return (
    <div className="voice-suggestion-row" role="group" aria-label={t("voice-edit.command-suggestion-title")}>
      <span className="voice-suggestion-text">
        {t("voice-edit.command-suggestion-title")} • {attachment.voiceCommandSuggestion?.summary ?? ""}
        {item}
      </span>
      {action.kind === "blocked" ? (
        <span className="voice-suggestion-blocked">{t("voice-edit.command-suggestion-blocked")}</span>
      ) : (
        <button type="button" className="kit-button" data-variant="primary" disabled={busy} onClick={() => void run()}>
          {t("voice-edit.command-suggestion-apply")}
        </button>
      )}
      <button type="button" className="kit-button" disabled={busy} onClick={() => void keep()}>
        {t("voice-edit.command-suggestion-keep")}
      </button>
    </div>
  );
}
