// The memo operations a batch uses. Inside the shell they go through the mirror; an attachment move is
// applied to the local rows first and, while offline, left to the next sync.
import type { Memo } from "../content";
import {
  assignAttachmentsToMemo,
  createMemoLocalFirst,
  getMemoLocalFirst,
  isLocalFirst,
  isOfflineLocalFirst,
  updateMemoLocalFirst,
} from "../local";
import { memoServiceClient } from "../../frame/service/session/clients";

export interface BatchMemoCalls {
  getMemo(name: string): Promise<Memo>;
  updateMemo(memo: Memo, updateMask: readonly string[]): Promise<Memo>;
  createMemo(memo: Memo): Promise<Memo>;
  setMemoAttachments(memoName: string, attachmentNames: readonly string[]): Promise<void>;
}

export const pageBatchCalls: BatchMemoCalls = {
  getMemo: getMemoLocalFirst,
  updateMemo: updateMemoLocalFirst,
  createMemo: createMemoLocalFirst,
  setMemoAttachments: async (memoName, attachmentNames) => {
    if (isLocalFirst()) await assignAttachmentsToMemo(memoName, attachmentNames);
    if (isOfflineLocalFirst()) return;
    await memoServiceClient.setMemoAttachments({ name: memoName, attachments: attachmentNames.map((name) => ({ name })) });
  },
};
