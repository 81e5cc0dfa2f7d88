// The memo reads of the screens: lists (plain and paged), one memo and its comments, each read from the
// mirror inside the shell and from the service outside it.
import { keepPreviousData, queryOptions, useInfiniteQuery, useQuery, type InfiniteData } from "@tanstack/react-query";
import {
  getMemoLocalFirst,
  isLocalFirst,
  listMemoCommentsSource,
  listRaridLocalFirst,
  prefillListThumbnails,
  type ListRaridRequest,
  type ListRaridResponse,
} from "../local";
import { memoKeys } from "./memo-keys";
import { pendingTranscriptRefetchInterval } from "./refetch-interval";

/** A page of the list with the thumbnails of its pictures loaded into the page's cache. */
async function listPage(request: ListRaridRequest): Promise<ListRaridResponse> {
  const page = await listRaridLocalFirst(request);
  await prefillListThumbnails(page.rarid);
  return page;
}

export function useRarid(request: ListRaridRequest, enabled = true) {
  return useQuery({
    queryKey: memoKeys.list(request),
    queryFn: () => listPage(request),
    enabled,
    networkMode: "offlineFirst",
    refetchInterval: (query) => pendingTranscriptRefetchInterval(query.state.data),
  });
}

export function useInfiniteRarid(request: ListRaridRequest, enabled = true) {
  return useInfiniteQuery<ListRaridResponse, Error, InfiniteData<ListRaridResponse, string>, ReturnType<typeof memoKeys.list>, string>({
    queryKey: memoKeys.list(request),
    queryFn: ({ pageParam }) => listPage({ ...request, pageToken: pageParam }),
    initialPageParam: "",
    getNextPageParam: (last) => last.nextPageToken || undefined,
    enabled,
    placeholderData: keepPreviousData,
    staleTime: isLocalFirst() ? 0 : 60_000,
    gcTime: 300_000,
    networkMode: "offlineFirst",
    refetchInterval: (query) => pendingTranscriptRefetchInterval(query.state.data),
  });
}

export function memoDetailQueryOptions(name: string) {
  return queryOptions({
    queryKey: memoKeys.detail(name),
    queryFn: () => getMemoLocalFirst(name),
    networkMode: "offlineFirst",
    staleTime: 10_000,
    refetchInterval: (query) => pendingTranscriptRefetchInterval(query.state.data),
  });
}

export function useMemo(name: string, enabled = true) {
  return useQuery({ ...memoDetailQueryOptions(name), enabled });
}

export function useMemoComments(name: string, enabled = true) {
  return useQuery({
    queryKey: memoKeys.comments(name),
    queryFn: () => listMemoCommentsSource(name),
    enabled,
    networkMode: "offlineFirst",
    staleTime: 60_000,
  });
}
