// The in-page quick-memo editor over any signed-in page. Opened without seed and not in voice
// mode it starts from the user's default template, unless a different draft is waiting; in voice
// mode it starts dictating at once.
// Confirming or cancelling closes it.
import { useCurrentUser } from "../../frame/session";
import { Dialog, useT } from "../../kit";
import { useDefaultTemplate, type DefaultTemplate } from "../../notes/templates";
import { draftStore, MemoComposer } from "../../notes/editor";

export interface QuickMemoDialogState {
  open: boolean;
  seed?: string;
  voice: boolean;
}

export const QUICK_MEMO_DRAFT_KEY = "quick-memo-editor";

/** The default template, when this opening takes it. */
function templateFor(state: QuickMemoDialogState, template: DefaultTemplate | undefined, draft: string | undefined) {
  if (!template || state.seed !== undefined || state.voice) return undefined;
  return !draft || draft === template.seed ? template : undefined;
}

export function QuickMemoDialog({ state, onClose }: { state: QuickMemoDialogState; onClose(): void }) {
  const t = useT();
  const user = useCurrentUser()?.name;
  const draft = draftStore.load(draftStore.key(user, QUICK_MEMO_DRAFT_KEY, undefined))?.content;
  const template = templateFor(state, useDefaultTemplate(), draft);
  const mode = `${state.voice ? "voice" : "text"}:${state.seed ?? ""}:${template?.ref.id ?? "blank"}`;
  return (
    <Dialog open={state.open} onClose={onClose} closeButton={false} className="layout-quick-memo-dialog">
      <MemoComposer
        key={mode}
        cacheKey={QUICK_MEMO_DRAFT_KEY}
        initialContent={state.seed ?? template?.seed}
        initialCaret={template?.caret}
        template={template?.ref}
        autoFocus
        autoStartVoiceEdit={state.voice}
        toolbar="doc"
        placeholder={t(state.voice ? "voice-edit.listening" : "memo.quick-memo-placeholder")}
        onSaved={onClose}
        onCancel={onClose}
      />
    </Dialog>
  );
}
