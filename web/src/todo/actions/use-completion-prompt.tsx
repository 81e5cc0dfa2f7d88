// Completing on the wide page: a memo task's completion leaves the prompt of what came of it (at
// most one); completing another task, submitting, dismissing or unchecking ends it. The reminder
// card completes without it (`completeWithoutPrompt`). A thought that
// is not blank becomes a private note linking back to the task's note.
import { useCallback, useMemo, useRef, useState } from "react";
import { useNavigate } from "react-router";
import { showToast, t } from "../../kit";
import { useCreateMemo } from "../../notes";
import { taskWithBackLink } from "../task-text";
import { taskKeyOf, type TodoItem } from "../todo-items";
import { labelled, announce } from "./announce";
import { useAskResultOnComplete } from "./ask-result";
import { CompletionResultRow, type PendingResult } from "./CompletionResultRow";
import { showWriteFailure, UNDO_MS } from "./feedback";
import type { TaskActions } from "./use-task-actions";
import "./completion.css";

export function useCompletionPrompt(actions: TaskActions, wide: boolean) {
  const [pending, setPending] = useState<PendingResult | null>(null);
  const current = useRef(pending);
  current.current = pending;
  const { enabled } = useAskResultOnComplete();
  const { mutateAsync: createMemo } = useCreateMemo();
  const navigate = useNavigate();

  const saveThought = useCallback(
    async (prompt: PendingResult) => {
      const value = prompt.value.trim();
      if (!prompt.askInput || value === "") return;
      try {
        const memo = await createMemo({
          content: taskWithBackLink(value, prompt.item.memoUid, prompt.text),
          visibility: "PRIVATE",
        });
        const uid = memo.name!.slice(memo.name!.lastIndexOf("/") + 1);
        showToast(t("todo.result.saved"), "success", { label: t("todo.result.open"), run: () => void navigate(`/m/${uid}`) }, UNDO_MS);
      } catch (error) {
        showWriteFailure(error, value);
      }
    },
    [createMemo, navigate],
  );
  const end = useCallback(() => {
    const prompt = current.current;
    setPending(null);
    return prompt;
  }, []);

  const wrapped = useMemo<TaskActions & { completeWithoutPrompt: TaskActions["complete"] }>(() => {
    if (!wide) return { ...actions, completeWithoutPrompt: actions.complete };
    const complete = (item: TodoItem, checked: boolean) => {
      if (!checked) return actions.complete(item, false);
      const earlier = end();
      if (earlier) void saveThought(earlier);
      if (item.transientId !== undefined) return actions.complete(item, true);
      void actions.checkMemo(item).then((written) => {
        if (!written) return;
        setPending({ text: item.text, memoName: item.memoName, taskIndex: item.taskIndex, askInput: enabled, value: "", item, written });
      });
    };
    return { ...actions, complete, completeWithoutPrompt: actions.complete, toggle: (item: TodoItem) => complete(item, !item.checked) };
  }, [actions, wide, enabled, end, saveThought]);

  const prompt = wide && pending && (
    <CompletionResultRow
      key={taskKeyOf(pending.item)}
      pending={pending}
      onChange={(value) => setPending((p) => p && { ...p, value })}
      onSubmit={() => {
        const done = end();
        if (done) void saveThought(done);
      }}
      onDismiss={end}
      onUndo={() => {
        const done = end();
        if (!done) return;
        announce(labelled(t("todo.action.uncheck"), done.text));
        actions.undoMemo(done.item, done.written);
      }}
    />
  );
  return { actions: wrapped, prompt };
}
