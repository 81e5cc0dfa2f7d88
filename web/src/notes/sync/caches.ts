// The page's cached queries that a sync cycle or a list refresh makes stale, by key prefix.
import type { QueryClient } from "@tanstack/react-query";
import { userKeys } from "../../frame/state";
import { memoKeys, READING_RARID_QUERY_PREFIX } from "../queries/memo-keys";

/** Prefix of the template screens' queries. */
export const TEMPLATE_QUERY_PREFIX = ["templates"] as const;

const AFTER_CHANGES = [
  memoKeys.details(),
  memoKeys.allComments(),
  userKeys.stats(),
  ["weekly-insight", "range-stats"],
  ["weekly-insight", "snapshot"],
  READING_RARID_QUERY_PREFIX,
  ["weread"],
  ["book-card"],
];

export function syncCaches(queryClient: QueryClient) {
  const invalidate = (queryKey: readonly unknown[]) => void queryClient.invalidateQueries({ queryKey });
  return {
    templateLists: () => invalidate(TEMPLATE_QUERY_PREFIX),
    memoLists: () => invalidate(memoKeys.lists()),
    afterChanges: () => AFTER_CHANGES.forEach(invalidate),
    /** Every memo query and the user statistics (the list refresh outside the shell). */
    everyMemoQuery: () => {
      invalidate(memoKeys.all);
      invalidate(userKeys.stats());
    },
  };
}
