// The memo card's "AI actions" menu for a memo with a recording: Tidy up, Summary and Mind map,
// with the sheets they open.
import { Menu, useT } from "../../kit";
import { useCreateMemo, type Memo } from "../../notes";
import { useAuth } from "../../frame/session";
import { SummarySheet, TidySheet } from "./AiSheets";
import { MindmapView } from "./MindmapView";
import { tidyNoteText } from "./tidy-note";
import { useVoiceAiActions } from "./useVoiceAiActions";

function AiActions({ memo }: { memo: Memo }) {
  const t = useT();
  const ai = useVoiceAiActions(memo);
  const create = useCreateMemo();
  const visibility = (useAuth().userGeneralSetting?.memoVisibility || "PRIVATE") as Memo["visibility"];
  return (
    <>
      <Menu
        trigger="✦"
        label={t("voice-ai.entry")}
        items={[
          { key: "tidy", label: t("voice-ai.tidy"), onSelect: () => void ai.tidy() },
          { key: "summary", label: t("voice-ai.summary"), onSelect: () => void ai.summary() },
          { key: "mindmap", label: t("voice-ai.mindmap"), onSelect: () => void ai.mindmap() },
        ]}
      />
      <SummarySheet ai={ai} />
      <MindmapView ai={ai} />
      <TidySheet
        ai={ai}
        onCreate={async (content) =>
          void (await create.mutateAsync({ content: tidyNoteText(content, memo, t("voice-ai.source-link")), visibility }))
        }
      />
    </>
  );
}

/** Shown in the card header of a memo with an audio attachment only. */
export function AiActionsButton({ memo }: { memo: Memo }) {
  if (!(memo.attachments ?? []).some((a) => a.type?.startsWith("audio/"))) return null;
  return <AiActions memo={memo} />;
}
