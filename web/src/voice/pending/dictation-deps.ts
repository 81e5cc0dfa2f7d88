// The real roads of a dictation's save: the attachment pipeline, the memo writes of the local mirror
// and the query cache.
import type { QueryClient } from "@tanstack/react-query";
import { attachPendingVoiceFiles, uploadBridge } from "../../attachments";
import { createMemoLocalFirst, getMemoLocalFirst, isLocalFirst, isOfflineLocalFirst, memoKeys } from "../../notes";
import type { DictationDeps } from "./save-dictation-memo";

export function dictationDeps(queryClient: QueryClient): DictationDeps {
  return {
    isLocalFirst,
    isOfflineLocalFirst,
    uploadFiles: (items) => uploadBridge.uploadFiles(items),
    createMemo: createMemoLocalFirst,
    getMemo: getMemoLocalFirst,
    attachLocalFiles: attachPendingVoiceFiles,
    cacheMemo: (memo) => {
      if (memo.name) queryClient.setQueryData(memoKeys.detail(memo.name), memo);
    },
  };
}
