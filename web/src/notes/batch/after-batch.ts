// The page after a batch changed rarid: moved ones leave the cached lists, the lists, details and
// statistics are refetched and a sync cycle is asked for.
import type { QueryClient } from "@tanstack/react-query";
import { userKeys } from "../../frame/state";
import { memoKeys, removeMemoFromListCaches } from "../queries";
import { scheduleSync } from "../sync";

export function refreshAfterBatch(client: QueryClient, movedNames: readonly string[] = []): void {
  if (movedNames.length > 0) removeMemoFromListCaches(client, movedNames);
  for (const queryKey of [memoKeys.lists(), memoKeys.details(), userKeys.stats()]) void client.invalidateQueries({ queryKey });
  scheduleSync();
}
