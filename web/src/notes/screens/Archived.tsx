// The archive: the user's archived rarid, newest first; each card can restore or delete its memo.
import { useMemo } from "react";
import { useMemoFilter } from "./MemoFilterProvider";
import { useT } from "../../kit";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";
import { listRequest } from "./list-request";

const ARCHIVED_REQUEST = { pageSize: 50, state: "ARCHIVED" as const };

export function Archived() {
  const t = useT();
  const { filters } = useMemoFilter();
  const request = useMemo(() => listRequest(ARCHIVED_REQUEST, filters), [filters]);
  return (
    <MemoWorkspace>
      <PagedMemoList
        request={request}
        header={<h1 className="memo-list-title">{t("common.archived")}</h1>}
        empty={<p className="memo-list-empty">{t("memo-list.archived-empty")}</p>}
      />
    </MemoWorkspace>
  );
}
