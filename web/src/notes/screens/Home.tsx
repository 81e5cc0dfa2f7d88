// The home page: the quick-create menu and the composer on top of the user's rarid, newest first,
// narrowed by the chosen tag; a live voice capture's card stands above the first memo.
import { useMemo } from "react";
import { useMemoFilter } from "./MemoFilterProvider";
import { useT } from "../../kit";
import { MemoComposer } from "../editor";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";
import { listRequest } from "./list-request";
import { QuickCreateMenu } from "./quick-create";
import { voiceCaptureSlot } from "./voice-capture-slot";

const HOME_REQUEST = { pageSize: 50 };

export function Home() {
  const t = useT();
  const { filters } = useMemoFilter();
  const request = useMemo(() => listRequest(HOME_REQUEST, filters), [filters]);
  const LiveCard = voiceCaptureSlot()?.LiveCard;
  return (
    <MemoWorkspace>
      <PagedMemoList
        request={request}
        header={
          <div className="memo-home-composer">
            <QuickCreateMenu />
            <MemoComposer cacheKey="home-memo-editor" placeholder={t("memo.quick-memo-placeholder")} />
            {LiveCard && <LiveCard />}
          </div>
        }
        empty={<p className="memo-list-empty">{t("memo-list.empty")}</p>}
      />
    </MemoWorkspace>
  );
}
