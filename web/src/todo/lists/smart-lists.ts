// The user's smart lists (saved filters) kept on the service: the query and its three writes, each
// of which refetches the smart lists.
import { useMutation, useQuery, useQueryClient } from "@tanstack/react-query";
import { todoListServiceClient } from "../../frame/service/session/clients";

export const todoSmartListKeys = ["todo-smart-lists", "lists"] as const;

export interface SmartListFields {
  name: string;
  filter: string;
  icon: string;
}

export function useTodoSmartLists() {
  return useQuery({
    queryKey: todoSmartListKeys,
    queryFn: async () => (await todoListServiceClient.listTodoSmartLists({})).smartLists,
  });
}

function useSmartListWrite<A, R>(call: (args: A) => Promise<R>) {
  const client = useQueryClient();
  return useMutation({
    mutationFn: call,
    onSuccess: () => client.invalidateQueries({ queryKey: todoSmartListKeys }),
  });
}

export const useCreateTodoSmartList = () =>
  useSmartListWrite((fields: SmartListFields) => todoListServiceClient.createTodoSmartList(fields));
export const useUpdateTodoSmartList = () =>
  useSmartListWrite((fields: SmartListFields & { uid: string }) => todoListServiceClient.updateTodoSmartList(fields));
export const useDeleteTodoSmartList = () => useSmartListWrite((uid: string) => todoListServiceClient.deleteTodoSmartList({ uid }));
