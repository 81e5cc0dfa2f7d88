// The memo writes of the screens and the cache upkeep after them, with optimistic updates of an edit.
import { useMutation, useQueryClient, type QueryClient } from "@tanstack/react-query";
import { userKeys } from "../../frame/state";
import type { Memo } from "../content";
import { draftStore } from "../editor/draft-store";
import { createMemoLocalFirst, createMemoOnServer, deleteMemoLocalFirst, updateMemoLocalFirst } from "../local";
import { removeDisposableCard } from "./disposable-cards";
import { findMemoInListCaches, removeMemoFromCommentCaches, updateMemoInListCaches } from "./list-caches";
import { memoKeys, READING_RARID_QUERY_PREFIX } from "./memo-keys";

// Phone widgets are refreshed after writes on the phones only; the desktop has none.

function invalidate(client: QueryClient, ...keys: (readonly unknown[])[]): void {
  for (const queryKey of keys) void client.invalidateQueries({ queryKey });
}

function afterCreate(client: QueryClient, memo: Memo): void {
  invalidate(client, memoKeys.lists());
  if (memo.name) client.setQueryData(memoKeys.detail(memo.name), memo);
  invalidate(client, userKeys.stats());
}

export function useCreateMemo() {
  const client = useQueryClient();
  return useMutation({ mutationFn: (memo: Memo) => createMemoLocalFirst(memo), onSuccess: (memo) => afterCreate(client, memo) });
}

/** Creates on the service even inside the shell (the answer is mirrored there). */
export function useCreateMemoOnServer() {
  const client = useQueryClient();
  return useMutation({ mutationFn: (memo: Memo) => createMemoOnServer(memo), onSuccess: (memo) => afterCreate(client, memo) });
}

export interface UpdateMemoInput {
  /** The fields to write; `name` names the memo. */
  update: Memo;
  updateMask: readonly string[];
  /** Show the change in the cached queries before the write settles (default). */
  optimistic?: boolean;
}

interface Remembered {
  name: string;
  detail: Memo | undefined;
  listEntry: Memo | undefined;
}

const isOnly = (mask: readonly string[], path: string) => mask.length === 1 && mask[0] === path;

export function useUpdateMemo() {
  const client = useQueryClient();
  return useMutation<Memo, Error, UpdateMemoInput, Remembered | undefined>({
    mutationFn: ({ update, updateMask }) => updateMemoLocalFirst(update, updateMask),
    onMutate: async ({ update, optimistic = true }) => {
      const name = update.name;
      if (name) removeDisposableCard(name);
      if (!name || !optimistic) return undefined;
      const key = memoKeys.detail(name);
      await client.cancelQueries({ queryKey: key });
      const detail = client.getQueryData<Memo>(key);
      const listEntry = findMemoInListCaches(client, name);
      updateMemoInListCaches(client, name, (m) => ({ ...m, ...update }));
      const base = detail ?? listEntry;
      if (base) client.setQueryData<Memo>(key, { ...base, ...update });
      return { name, detail, listEntry };
    },
    onError: (_error, _input, remembered) => {
      if (!remembered) return;
      const key = memoKeys.detail(remembered.name);
      if (remembered.detail) client.setQueryData(key, remembered.detail);
      else void client.resetQueries({ queryKey: key, exact: true });
      const { listEntry } = remembered;
      if (listEntry) updateMemoInListCaches(client, remembered.name, () => listEntry);
    },
    onSuccess: async (answer, { update, updateMask }) => {
      const name = answer.name ?? update.name;
      if (name) {
        await client.cancelQueries({ queryKey: memoKeys.detail(name) });
        client.setQueryData(memoKeys.detail(name), answer);
        updateMemoInListCaches(client, name, () => answer);
        // A list read under way may have taken the row from before this write and would land over
        // the answer just written: it is read again.
        void client.invalidateQueries({ queryKey: memoKeys.lists(), predicate: (query) => query.state.fetchStatus === "fetching" });
      }
      if (!isOnly(updateMask, "content") && !isOnly(updateMask, "pinned")) invalidate(client, memoKeys.lists(), userKeys.stats());
      invalidate(client, READING_RARID_QUERY_PREFIX);
    },
  });
}

export function useDeleteMemo() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (name: string) => deleteMemoLocalFirst(name),
    onSuccess: (_done, name) => {
      client.removeQueries({ queryKey: memoKeys.detail(name), exact: true });
      removeMemoFromCommentCaches(client, name);
      draftStore.clearMemo(name);
      invalidate(client, memoKeys.lists(), memoKeys.allBacklinks(), memoKeys.details(), userKeys.stats(), READING_RARID_QUERY_PREFIX);
    },
  });
}
