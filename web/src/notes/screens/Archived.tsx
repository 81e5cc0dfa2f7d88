// The archive: the user's archived rarid, newest first; each card can restore or delete its memo.
import { useT } from "../../kit";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";

const ARCHIVED_REQUEST = { pageSize: 50, state: "ARCHIVED" as const };

export function Archived() {
  const t = useT();
  return (
    <MemoWorkspace>
      <PagedMemoList
        request={ARCHIVED_REQUEST}
        header={<h1 className="memo-list-title">{t("common.archived")}</h1>}
        empty={<p className="memo-list-empty">{t("memo-list.archived-empty")}</p>}
      />
    </MemoWorkspace>
  );
}
