// "Create note" of the tidy sheet: the tidied text with its link back becomes a new memo, which the
// lists scroll to and which opens (in the side pane where the page has one).
import { useAuth } from "../../frame/session";
import { useT } from "../../kit";
import { requestScrollToMemo, useCreateMemo, useOpenMemo, type Memo } from "../../notes";
import { tidyNoteText } from "./tidy-note";

export function useCreateTidiedNote(memo: Memo): (content: string) => Promise<void> {
  const t = useT();
  const create = useCreateMemo();
  const open = useOpenMemo();
  const visibility = (useAuth().userGeneralSetting?.memoVisibility || "PRIVATE") as Memo["visibility"];
  return async (content) => {
    const created = await create.mutateAsync({ content: tidyNoteText(content, memo, t("voice-ai.source-link")), visibility });
    if (!created.name) return;
    requestScrollToMemo(created.name);
    open(created.name);
  };
}
