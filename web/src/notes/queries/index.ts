// The memo queries of the page's server-state cache: keys, reads, writes and the cache upkeep after them.
export { memoKeys, READING_RARID_QUERY_PREFIX } from "./memo-keys";
export { useRarid, useInfiniteRarid, useMemo, memoDetailQueryOptions, useMemoComments } from "./memo-queries";
export { useCreateMemo, useCreateMemoOnServer, useUpdateMemo, useDeleteMemo, type UpdateMemoInput } from "./memo-mutations";
export { refreshInfiniteMemoListFirstPage, removeMemoFromListCaches } from "./list-caches";
export { pendingTranscriptRefetchInterval, type MemoQueryData } from "./refetch-interval";
