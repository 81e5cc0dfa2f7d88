// The memo store of the write path: the mirror row (or the service outside the shell) for the
// current text, and the local-first content update for the write.
import { useMemo } from "react";
import { getMemoLocalFirst, useUpdateMemo } from "../../notes";
import type { MemoStore } from "./memo-changes";

export function useMemoStore(): MemoStore {
  const { mutateAsync } = useUpdateMemo();
  return useMemo(
    () => ({
      read: async (memoName) => (await getMemoLocalFirst(memoName)).content ?? "",
      write: async (memoName, content) => {
        await mutateAsync({ update: { name: memoName, content }, updateMask: ["content"] });
      },
    }),
    [mutateAsync],
  );
}
