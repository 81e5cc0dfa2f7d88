// The side rail of the pane: the rarid that link to this one ("relations") or the memo's headings
// ("outline"; a heading scrolls the pane's text to it).
import { useQuery } from "@tanstack/react-query";
import { useMemo } from "react";
import { useT } from "../../kit";
import { listBacklinksLocalFirst } from "../local";
import { memoKeys } from "../queries";
import { useLoadedSteps } from "../render";
import { useOpenMemo } from "./open-memo";
import { memoOutline } from "./outline";

export type RailTab = "relations" | "outline";

export interface PaneRailProps {
  memoName: string;
  content: string;
  tab: RailTab;
  onTab(tab: RailTab): void;
  /** Brings the n-th heading of the pane's text into view. */
  onHeading(index: number): void;
}

function Relations({ memoName }: { memoName: string }) {
  const t = useT();
  const open = useOpenMemo();
  const query = useQuery({
    queryKey: memoKeys.backlinks(memoName),
    queryFn: () => listBacklinksLocalFirst(memoName),
    networkMode: "offlineFirst",
  });
  const relations = query.data ?? [];
  if (query.isPending) return <p className="pane-rail-empty">{t("common.loading")}</p>;
  if (relations.length === 0) return <p className="pane-rail-empty">{t("memo-pane.no-backlinks")}</p>;
  return (
    <ul className="pane-rail-list">
      {relations.map((r, n) => (
        <li key={`${r.memo?.name}-${n}`}>
          <button type="button" onClick={() => r.memo?.name && open(r.memo.name)}>
            {r.memo?.snippet || r.memo?.name}
          </button>
          {r.contexts?.[0] && <p className="pane-rail-context">{r.contexts[0]}</p>}
        </li>
      ))}
    </ul>
  );
}

function Outline({ content, onHeading }: { content: string; onHeading(index: number): void }) {
  const t = useT();
  const steps = useLoadedSteps();
  // eslint-disable-next-line react-hooks/exhaustive-deps -- read again when a drawing step has loaded
  const entries = useMemo(() => memoOutline(content), [content, steps]);
  if (entries.length === 0) return <p className="pane-rail-empty">{t("memo-pane.no-headings")}</p>;
  return (
    <ul className="pane-rail-list">
      {entries.map((e, n) => (
        <li key={n} style={{ paddingLeft: `${(e.level - 1) * 0.75}rem` }}>
          <button type="button" onClick={() => onHeading(n)}>
            {e.text}
          </button>
        </li>
      ))}
    </ul>
  );
}

export function PaneRail({ memoName, content, tab, onTab, onHeading }: PaneRailProps) {
  const t = useT();
  return (
    <aside className="pane-rail" data-tab={tab}>
      <div className="pane-rail-tabs" role="tablist">
        {(["relations", "outline"] as const).map((id) => (
          <button key={id} type="button" role="tab" aria-selected={tab === id} onClick={() => onTab(id)}>
            {t(`memo-pane.${id}`)}
          </button>
        ))}
      </div>
      {tab === "relations" ? <Relations memoName={memoName} /> : <Outline content={content} onHeading={onHeading} />}
    </aside>
  );
}
