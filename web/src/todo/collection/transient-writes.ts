// Writes of transient tasks. Updates and deletes change every cached day at once and put the copies
// back when the service refuses; creates show only once the service has them.
import { useMutation, useQueryClient, type QueryClient, type QueryKey } from "@tanstack/react-query";
import type { TransientTask } from "../../frame/service/api";
import { todoServiceClient } from "../../frame/service/session/clients";
import { transientTaskKeys } from "./keys";
import { toTransientTask, type TransientFields } from "./transient";

type Snapshot = [QueryKey, TransientTask[] | undefined][];

/** Cancels the running transient queries, keeps a copy of every cached day and applies `change` to each. */
async function changeEveryDay(client: QueryClient, change: (tasks: TransientTask[]) => TransientTask[]): Promise<Snapshot> {
  await client.cancelQueries({ queryKey: transientTaskKeys.all });
  const snapshot = client.getQueriesData<TransientTask[]>({ queryKey: transientTaskKeys.all });
  for (const [key, tasks] of snapshot) if (tasks) client.setQueryData(key, change(tasks));
  return snapshot;
}

function optimistic<T>(client: QueryClient, change: (input: T) => (tasks: TransientTask[]) => TransientTask[]) {
  return {
    onMutate: (input: T) => changeEveryDay(client, change(input)),
    onError: (_error: unknown, _input: T, snapshot: Snapshot | undefined) => {
      for (const [key, tasks] of snapshot ?? []) client.setQueryData(key, tasks);
    },
    onSettled: () => client.invalidateQueries({ queryKey: transientTaskKeys.all }),
  };
}

export function useCreateTransientTask() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ uid, fields }: { uid: string; fields: TransientFields }) =>
      todoServiceClient.createTransientTask({ task: toTransientTask(uid, fields), uid }),
    onSuccess: () => client.invalidateQueries({ queryKey: transientTaskKeys.all }),
  });
}

export interface TransientUpdate {
  uid: string;
  fields: TransientFields;
  completedOn: string;
}

export function useUpdateTransientTask() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: ({ uid, fields, completedOn }: TransientUpdate) =>
      todoServiceClient.updateTransientTask({ uid, task: toTransientTask(uid, fields, completedOn) }),
    ...optimistic(client, ({ uid, fields, completedOn }: TransientUpdate) => {
      const task = toTransientTask(uid, fields, completedOn);
      return (tasks) => tasks.map((t) => (t.uid === uid ? task : t));
    }),
  });
}

export function useDeleteTransientTask() {
  const client = useQueryClient();
  return useMutation({
    mutationFn: async (uid: string) => {
      await todoServiceClient.deleteTransientTask({ uid });
    },
    ...optimistic(client, (uid: string) => (tasks) => tasks.filter((t) => t.uid !== uid)),
  });
}
