// The in-page quick-memo editor over any signed-in page. Confirming or cancelling closes it.
import { Dialog, useT } from "../../kit";
import { MemoComposer } from "../../notes/editor";

export interface QuickMemoDialogState {
  open: boolean;
  seed?: string;
  voice: boolean;
}

export const QUICK_MEMO_DRAFT_KEY = "quick-memo-editor";

export function QuickMemoDialog({ state, onClose }: { state: QuickMemoDialogState; onClose(): void }) {
  const t = useT();
  const mode = `${state.voice ? "voice" : "text"}:${state.seed ?? ""}`;
  return (
    <Dialog open={state.open} onClose={onClose} closeButton={false} className="layout-quick-memo-dialog">
      <MemoComposer
        key={mode}
        cacheKey={QUICK_MEMO_DRAFT_KEY}
        initialContent={state.seed}
        autoFocus
        toolbar="doc"
        placeholder={t(state.voice ? "voice-edit.listening" : "memo.quick-memo-placeholder")}
        onSaved={onClose}
        onCancel={onClose}
      />
    </Dialog>
  );
}
