// The marks of a voice note's recording and the deletion of the recording, with their toasts.
import { useQueryClient } from "@tanstack/react-query";
import { useCallback, useEffect, useRef, useState } from "react";
import { attachmentServiceClient } from "../../frame/service/session/clients";
import { toast, useT } from "../../kit";
import { memoKeys, type Attachment } from "../../notes";
import { markSaveDeps, saveMarks, toggledMarks, type MarkSaveDeps } from "./marks";

export function useVoiceMarks(memoName: string, attachment: Attachment | undefined, deps: MarkSaveDeps = markSaveDeps) {
  const t = useT();
  const client = useQueryClient();
  const name = attachment?.name ?? "";
  const [local, setLocal] = useState<number[] | null>(null);
  const shown = useRef<readonly number[]>([]);
  useEffect(() => setLocal(null), [name]);
  const marks = local ?? attachment?.voiceMarks ?? [];
  shown.current = marks;

  const toggleMark = useCallback(
    async (seconds: number) => {
      if (!name) return;
      const before = shown.current;
      const next = toggledMarks(before, seconds);
      shown.current = next;
      setLocal(next);
      try {
        await saveMarks(name, next, deps);
        void client.invalidateQueries({ queryKey: memoKeys.detail(memoName) });
        void client.invalidateQueries({ queryKey: memoKeys.lists() });
      } catch {
        shown.current = before;
        setLocal([...before]);
        toast.error(t("audio-player.mark-save-failed"));
      }
    },
    [name, memoName, deps, client, t],
  );
  return { marks, toggleMark };
}

export function useDeleteVoiceAudio(memoName: string, attachment: Attachment | undefined) {
  const t = useT();
  const client = useQueryClient();
  return useCallback(async () => {
    if (!attachment?.name) return;
    try {
      await attachmentServiceClient.deleteAttachment({ name: attachment.name });
      void client.invalidateQueries({ queryKey: memoKeys.detail(memoName) });
      void client.invalidateQueries({ queryKey: memoKeys.lists() });
    } catch (failure) {
      toast.error(t("audio-player.delete-audio-failed"));
      throw failure;
    }
  }, [attachment?.name, memoName, client, t]);
}
