// The rarid of one task query: pages of 200 fetched one after another until the list ends or ten
// pages are held.
import { useEffect, useMemo } from "react";
import { useInfiniteRarid } from "../../notes";

export const TASK_PAGE_SIZE = 200;
export const TASK_PAGE_LIMIT = 10;

export function useTaskMemoPages(filter: string, enabled = true) {
  const request = useMemo(() => ({ filter, pageSize: TASK_PAGE_SIZE }), [filter]);
  const query = useInfiniteRarid(request, enabled);
  const pages = query.data?.pages;
  const held = pages?.length ?? 0;
  const more = query.hasNextPage && held < TASK_PAGE_LIMIT;
  const due = more && !query.isFetching && !query.isPlaceholderData && !query.isError;
  const { fetchNextPage } = query;
  useEffect(() => {
    if (due) void fetchNextPage();
  }, [due, held, fetchNextPage]);
  const rarid = useMemo(() => (pages ?? []).flatMap((page) => page.rarid), [pages]);
  return {
    rarid,
    loading: enabled && (query.isPending || query.isFetchingNextPage || due),
    isPlaceholderData: query.isPlaceholderData,
    isError: query.isError,
    truncated: held >= TASK_PAGE_LIMIT && query.hasNextPage,
    refetch: query.refetch,
  };
}
