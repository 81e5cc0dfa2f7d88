// The user's to-do lists and the list each memo belongs to: the lists query and its writes.
import { useMutation, useQuery, useQueryClient, type QueryClient } from "@tanstack/react-query";
import type { TodoList } from "../../frame/service/api";
import { todoListServiceClient } from "../../frame/service/session/clients";
import { todoListKeys, transientTaskKeys } from "./keys";

export function useTodoLists() {
  return useQuery({
    queryKey: todoListKeys.lists(),
    queryFn: async () => (await todoListServiceClient.listTodoLists({})).todoLists,
  });
}

const refreshLists = (client: QueryClient) =>
  Promise.all([
    client.invalidateQueries({ queryKey: todoListKeys.lists() }),
    client.invalidateQueries({ queryKey: todoListKeys.allLinks() }),
  ]);

export interface ListFields {
  name: string;
  icon: string;
  color: string;
}

export function useCreateTodoList() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (fields: ListFields) => todoListServiceClient.createTodoList(fields),
    onSuccess: () => refreshLists(client),
  });
}

export function useUpdateTodoList() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: (list: ListFields & { uid: string }) => todoListServiceClient.updateTodoList(list),
    onSuccess: () => refreshLists(client),
  });
}

export function useDeleteTodoList() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async (uid: string) => {
      await todoListServiceClient.deleteTodoList({ uid });
    },
    onSuccess: () => Promise.all([refreshLists(client), client.invalidateQueries({ queryKey: transientTaskKeys.all })]),
  });
}

/** The cached lists named in `uids`, in that order; uids not cached are skipped. */
export function reorderedLists(lists: readonly TodoList[], uids: readonly string[]): TodoList[] {
  const byUid = new Map(lists.map((list) => [list.uid, list]));
  return uids.flatMap((uid) => byUid.get(uid) ?? []);
}

export function useReorderTodoLists() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async (uids: string[]) => {
      await todoListServiceClient.reorderTodoLists({ uids });
    },
    onMutate: async (uids: string[]) => {
      await client.cancelQueries({ queryKey: todoListKeys.lists() });
      const previous = client.getQueryData<TodoList[]>(todoListKeys.lists());
      if (previous) client.setQueryData(todoListKeys.lists(), reorderedLists(previous, uids));
      return previous;
    },
    onError: (_error, _uids, previous) => {
      if (previous) client.setQueryData(todoListKeys.lists(), previous);
    },
    onSuccess: () => refreshLists(client),
  });
}

/** Puts a memo ("rarid/<uid>") into a list, or out of its list with "". */
export function useSetTodoListMemo() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async ({ memoUid, listUid }: { memoUid: string; listUid: string }) => {
      await todoListServiceClient.setTodoListMemo({ memoUid, listUid });
    },
    onSuccess: () => refreshLists(client),
  });
}
