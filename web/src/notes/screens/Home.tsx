// The home page: the top bar (search and the quick-create menu) over the composer and the user's rarid,
// pinned first, then newest first, narrowed by the chosen tag and the search; a live voice capture's
// card stands above the first memo.
import { useMemo, useState } from "react";
import { useMemoFilter } from "./MemoFilterProvider";
import { useT } from "../../kit";
import { MemoComposer } from "../editor";
import { useNewMemoStart } from "../templates";
import { PagedMemoList } from "./PagedMemoList";
import { MemoWorkspace } from "./MemoWorkspace";
import { LIST_ORDER, listRequest } from "./list-request";
import { MemoListTopBar, useEmptyText } from "./MemoListTopBar";
import { voiceCaptureSlot } from "./voice-capture-slot";

const HOME_DRAFT_KEY = "home-memo-editor";
const HOME_REQUEST = { pageSize: 50, orderBy: LIST_ORDER };

export function Home() {
  const t = useT();
  const { filters } = useMemoFilter();
  const request = useMemo(() => listRequest(HOME_REQUEST, filters), [filters]);
  const LiveCard = voiceCaptureSlot()?.LiveCard;
  const empty = useEmptyText(t("memo-list.empty"));
  // Each memo saved here makes the composer start again from the default template.
  const [saved, setSaved] = useState(0);
  const start = useNewMemoStart(HOME_DRAFT_KEY, saved);
  return (
    <MemoWorkspace>
      <div className="memo-list-page">
        <MemoListTopBar request={request} />
        <PagedMemoList
          request={request}
          header={
            <div className="memo-home-composer">
              <MemoComposer
                cacheKey={HOME_DRAFT_KEY}
                {...start}
                placeholder={t("memo.quick-memo-placeholder")}
                onSaved={() => setSaved((n) => n + 1)}
              />
              {LiveCard && <LiveCard />}
            </div>
          }
          empty={<p className="memo-list-empty">{empty}</p>}
        />
      </div>
    </MemoWorkspace>
  );
}
