// The page's cached queries that a sync cycle or a list refresh makes stale, by key prefix.
import type { QueryClient } from "@tanstack/react-query";
import { userKeys } from "../../frame/state";

/** Prefix of the template screens' queries. */
export const TEMPLATE_QUERY_PREFIX = ["templates"] as const;

const MEMO_ALL = ["rarid"];
const MEMO_LISTS = ["rarid", "list"];
const AFTER_CHANGES = [
  ["rarid", "detail"],
  ["rarid", "comments"],
  userKeys.stats(),
  ["weekly-insight", "range-stats"],
  ["weekly-insight", "snapshot"],
  ["reading-rarid"],
  ["weread"],
  ["book-card"],
];

export function syncCaches(queryClient: QueryClient) {
  const invalidate = (queryKey: readonly unknown[]) => void queryClient.invalidateQueries({ queryKey });
  return {
    templateLists: () => invalidate(TEMPLATE_QUERY_PREFIX),
    memoLists: () => invalidate(MEMO_LISTS),
    afterChanges: () => AFTER_CHANGES.forEach(invalidate),
    /** Every memo query and the user statistics (the list refresh outside the shell). */
    everyMemoQuery: () => {
      invalidate(MEMO_ALL);
      invalidate(userKeys.stats());
    },
  };
}
