// The Recycle Bin: the user's archived rarid, pinned first, then newest first, narrowed by the chosen
// tag and the search; each card can restore or delete its memo.
import { useMemo } from "react";
import { useMemoFilter } from "./MemoFilterProvider";
import { useT } from "../../kit";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";
import { LIST_ORDER, listRequest } from "./list-request";
import { MemoListTopBar, useEmptyText } from "./MemoListTopBar";

const ARCHIVED_REQUEST = { pageSize: 50, state: "ARCHIVED" as const, orderBy: LIST_ORDER };

export function Archived() {
  const t = useT();
  const { filters } = useMemoFilter();
  const request = useMemo(() => listRequest(ARCHIVED_REQUEST, filters), [filters]);
  const empty = useEmptyText(t("memo-list.archived-empty"));
  return (
    <MemoWorkspace>
      <div className="memo-list-page">
        <MemoListTopBar request={request} title={t("common.recycle-bin")} />
        <PagedMemoList request={request} empty={<p className="memo-list-empty">{empty}</p>} />
      </div>
    </MemoWorkspace>
  );
}
