// The memo card's "AI actions" menu for a memo with a recording: Tidy up, Summary and Mind map,
// with the sheets they open.
import { Menu, useT } from "../../kit";
import type { Memo } from "../../notes";
import { SummarySheet, TidySheet } from "./AiSheets";
import { summaryItem } from "./summary-item";
import { MindmapView } from "./MindmapView";
import { useCreateTidiedNote } from "./use-create-tidied-note";
import { useVoiceAiActions } from "./useVoiceAiActions";

function AiActions({ memo }: { memo: Memo }) {
  const t = useT();
  const ai = useVoiceAiActions(memo);
  const createTidied = useCreateTidiedNote(memo);
  return (
    <>
      <Menu
        trigger="✦"
        label={t("voice-ai.entry")}
        items={[
          { key: "tidy", label: t("voice-ai.tidy"), onSelect: () => void ai.tidy() },
          summaryItem("summary", ai, t),
          { key: "mindmap", label: t("voice-ai.mindmap"), onSelect: () => void ai.mindmap() },
        ]}
      />
      <SummarySheet ai={ai} />
      <MindmapView ai={ai} />
      <TidySheet ai={ai} onCreate={createTidied} />
    </>
  );
}

/** Shown in the card header of a memo with an audio attachment only. */
export function AiActionsButton({ memo }: { memo: Memo }) {
  if (!(memo.attachments ?? []).some((a) => a.type?.startsWith("audio/"))) return null;
  return <AiActions memo={memo} />;
}
