// The home page: the composer on top of the user's rarid, newest first.
import { useT } from "../../kit";
import { MemoComposer } from "../editor";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";

const HOME_REQUEST = { pageSize: 50 };

export function Home() {
  const t = useT();
  return (
    <MemoWorkspace>
      <PagedMemoList
        request={HOME_REQUEST}
        header={
          <div className="memo-home-composer">
            <MemoComposer cacheKey="home-memo-editor" placeholder={t("memo.quick-memo-placeholder")} />
          </div>
        }
        empty={<p className="memo-list-empty">{t("memo-list.empty")}</p>}
      />
    </MemoWorkspace>
  );
}
