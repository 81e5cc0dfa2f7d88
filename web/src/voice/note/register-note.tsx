// What the voice notes put into the memo screens: the voice-note page of the memo page, and the
// recording's player with its marks and the AI entries of the side pane.
import { useMemo } from "react";
import { isClipArticle } from "../../clipping";
import { useT, type MenuItem } from "../../kit";
import { AudioPlayer, type Memo, type PaneEditing } from "../../notes";
import { SummarySheet, TidySheet } from "../ai/AiSheets";
import { summaryItem } from "../ai/summary-item";
import { MindmapView } from "../ai/MindmapView";
import { CACHE_PREFIX } from "../ai/cache";
import { clipOptionOf } from "../ai/clip-option";
import { useCreateTidiedNote } from "../ai/use-create-tidied-note";
import { useVoiceAiActions } from "../ai/useVoiceAiActions";
import { isAudio, pickVoiceAttachment } from "./model";
import { useDeleteVoiceAudio, useVoiceMarks } from "./useVoiceMarks";
import { VoiceNotePage } from "./VoiceNotePage";

const hasAudio = (memo: Memo) => (memo.attachments ?? []).some(isAudio);

function useVoiceAttachment(memo: Memo) {
  const attachment = useMemo(() => pickVoiceAttachment(memo.content ?? "", memo.attachments), [memo.content, memo.attachments]);
  const { marks, toggleMark } = useVoiceMarks(memo.name ?? "", attachment);
  const remove = useDeleteVoiceAudio(memo.name ?? "", attachment);
  return { attachment, marks, toggleMark, remove };
}

/** The memo page's body for a voice memo or a clipped article. */
export function VoiceNoteDetail({ memo, onEdit }: { memo: Memo; onEdit(): void }) {
  const voice = useVoiceAttachment(memo);
  const clip = useMemo(() => (isClipArticle(memo) ? clipOptionOf() : undefined), [memo]);
  return (
    <VoiceNotePage
      memo={memo}
      attachment={voice.attachment}
      marks={voice.marks}
      onToggleMark={(s) => void voice.toggleMark(s)}
      onDeleteAudio={voice.remove}
      clip={clip}
      onEdit={onEdit}
    />
  );
}

export const voiceNoteDetailBody = { accepts: (memo: Memo) => hasAudio(memo) || isClipArticle(memo), Body: VoiceNoteDetail };

/** The side pane's recording player, with the marks and the delete of the voice-note page. */
function PaneVoicePlayer({ memo }: { memo: Memo }) {
  const voice = useVoiceAttachment(memo);
  if (!voice.attachment) return null;
  return (
    <AudioPlayer
      attachment={voice.attachment}
      marks={voice.marks}
      onToggleMark={(s) => void voice.toggleMark(s)}
      onDeleteAudio={() => void voice.remove().catch(() => undefined)}
    />
  );
}

/** "Tidy up" (with a recording), "Summary" and "Mind map" in the side pane's menu, bound to its editor. */
function usePaneVoiceMenu(memo: Memo | undefined, editing: PaneEditing): { items: MenuItem[]; overlay: React.ReactNode } {
  const t = useT();
  const shown = memo ?? {};
  const createTidied = useCreateTidiedNote(shown);
  const clip = useMemo(() => (memo && isClipArticle(memo) ? clipOptionOf() : undefined), [memo]);
  const ai = useVoiceAiActions(shown, {
    clip,
    mindmapPanel: true,
    getContent: () => editing.editor?.getContent() ?? shown.content ?? "",
    applyContent: async (next) => {
      const editor = editing.editor;
      const before = editor?.getContent();
      editor?.setContent(next);
      try {
        await editing.save(next);
      } catch (failure) {
        if (editor && before !== undefined) editor.setContent(before);
        throw failure;
      }
    },
    applyCache: async (next) => {
      const editor = editing.editor;
      if (!editor) return editing.save(next);
      const line = next.split("\n").find((l) => l.trimStart().startsWith(CACHE_PREFIX));
      await editing.save(line ? editor.upsertTrailingMarker(CACHE_PREFIX, line) : next);
    },
  });
  if (!memo) return { items: [], overlay: null };
  const items: MenuItem[] = [
    ...(hasAudio(memo) ? [{ key: "voice-tidy", label: t("voice-ai.tidy"), onSelect: () => void ai.tidy() }] : []),
    summaryItem("voice-summary", ai, t),
    { key: "voice-mindmap", label: t("voice-ai.mindmap"), onSelect: () => void ai.mindmap() },
  ];
  const overlay = (
    <>
      <SummarySheet ai={ai} />
      <MindmapView ai={ai} />
      <TidySheet ai={ai} onCreate={createTidied} />
    </>
  );
  return { items, overlay };
}

export const paneVoiceExtension = { Top: PaneVoicePlayer, useMenu: usePaneVoiceMenu };
