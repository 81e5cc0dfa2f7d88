// The composer's suggestion sources when its host gives none: the user's tags from the user's
// statistics and memo links from the first page of the user's rarid. The links are read once the
// composer is first focused (`wanted`): every list and editor holds a composer, and a start should
// not read a hundred rarid for suggestions nobody has asked for yet.
import { useMemo } from "react";
import { useUserStats } from "../../frame/session";
import type { ListRaridRequest } from "../local";
import { useInfiniteRarid } from "../queries";
import { memoLinkItems, type MemoLinkItem } from "./memo-suggestions";

const LINK_REQUEST: ListRaridRequest = { pageSize: 100 };

export function useComposerSources(user: string | undefined, given: { tags?: string[]; memoLinks?: MemoLinkItem[] }, wanted: boolean) {
  const stats = useUserStats(given.tags ? undefined : user);
  const rarid = useInfiniteRarid(LINK_REQUEST, wanted && !given.memoLinks && !!user);
  const tagCount = stats.data?.tagCount;
  const firstPage = rarid.data?.pages[0]?.rarid;
  const tags = useMemo(
    () =>
      given.tags ??
      Object.entries(tagCount ?? {})
        .sort((a, b) => b[1] - a[1])
        .map(([tag]) => tag),
    [given.tags, tagCount],
  );
  const memoLinks = useMemo(() => given.memoLinks ?? memoLinkItems(firstPage ?? []), [given.memoLinks, firstPage]);
  return { tags, memoLinks };
}
