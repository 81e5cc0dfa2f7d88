// A memo list page's list: the pages of `useInfiniteRarid` for a request, flattened and drawn as cards
// in the virtual list; the next page loads as its end comes into view.
import { useMemo, type ReactNode } from "react";
import { errorText, useT } from "../../kit";
import type { Memo } from "../content";
import type { ListRaridRequest } from "../local";
import { useInfiniteRarid } from "../queries";
import { prepareMemoTrees } from "../render";
import { MemoView } from "./MemoView";
import { VirtualMemoList } from "./VirtualMemoList";

export interface PagedMemoListProps {
  request: ListRaridRequest;
  /** Drawn above the cards in the same scroll area. */
  header?: ReactNode;
  empty?: ReactNode;
}

const NO_RARID: Memo[] = [];
const prepareCards = (upcoming: readonly Memo[]) => prepareMemoTrees(upcoming.map((memo) => memo.content ?? ""));

export function PagedMemoList({ request, header, empty }: PagedMemoListProps) {
  const t = useT();
  const query = useInfiniteRarid(request);
  const rarid = useMemo(() => query.data?.pages.flatMap((page) => page.rarid) ?? NO_RARID, [query.data]);
  return (
    <VirtualMemoList
      rarid={rarid}
      hasNextPage={query.hasNextPage}
      isFetchingNextPage={query.isFetchingNextPage}
      fetchNextPage={() => void query.fetchNextPage()}
      renderMemo={(memo) => <MemoView memo={memo} compact />}
      prepare={prepareCards}
      header={header}
      empty={
        query.isError ? (
          <p className="memo-list-empty" role="alert">
            {t("memo-list.load-failed")} {errorText(query.error)}{" "}
            <button type="button" onClick={() => void query.refetch()}>
              {t("memo-list.retry")}
            </button>
          </p>
        ) : query.isPending ? null : (
          empty
        )
      }
    />
  );
}
