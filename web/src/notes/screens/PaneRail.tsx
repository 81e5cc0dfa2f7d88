// The side rail of the pane: the rarid that link to this one ("relations") or the memo's headings
// ("outline"; a heading scrolls the pane's text to it).
import { useQuery } from "@tanstack/react-query";
import { useMemo } from "react";
import { useT } from "../../kit";
import {
  cutText,
  findWikiLinks,
  markdownToPlainText,
  memoLinkLabel,
  memoNamePrefix,
  titleFromContent,
  type MemoRelation,
} from "../content";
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

const TITLE_MAX = 40;

/** A text as plain text, where a memo link to this memo without an alias reads as its label (not as nothing). */
function plainExcerpt(text: string, memoName: string, content: string): string {
  const uid = memoName.slice(memoNamePrefix.length);
  let out = "";
  let at = 0;
  for (const link of findWikiLinks(text)) {
    if (link.uid !== uid || link.alias !== "") continue;
    out += `${text.slice(at, link.index)}[[memo:${uid}|${memoLinkLabel(link, content)}]]`;
    at = link.index + link.raw.length;
  }
  return markdownToPlainText(out + text.slice(at));
}

/** One entry per linking memo (a memo that links twice, to two anchors, is named once): its title and plain excerpt. */
function relationEntries(relations: readonly MemoRelation[], memoName: string, content: string) {
  const seen = new Set<string>();
  return relations.flatMap((r) => {
    const name = r.memo?.name ?? "";
    if (name === "" || seen.has(name)) return [];
    seen.add(name);
    const snippet = r.memo?.snippet ?? "";
    const title = markdownToPlainText(titleFromContent(snippet, TITLE_MAX)) || cutText(plainExcerpt(snippet, memoName, content), TITLE_MAX);
    return [{ name, title: title || name, excerpt: plainExcerpt(r.contexts?.[0] ?? "", memoName, content) }];
  });
}

function Relations({ memoName, content }: { memoName: string; content: string }) {
  const t = useT();
  const open = useOpenMemo();
  const query = useQuery({
    queryKey: memoKeys.backlinks(memoName),
    queryFn: () => listBacklinksLocalFirst(memoName),
    networkMode: "offlineFirst",
  });
  const relations = useMemo(() => relationEntries(query.data ?? [], memoName, content), [query.data, memoName, content]);
  if (query.isPending) return <p className="pane-rail-empty">{t("common.loading")}</p>;
  if (relations.length === 0) return <p className="pane-rail-empty">{t("memo-pane.no-backlinks")}</p>;
  return (
    <ul className="pane-rail-list">
      {relations.map((r) => (
        <li key={r.name}>
          <button type="button" onClick={() => open(r.name)}>
            {r.title}
          </button>
          {r.excerpt && <p className="pane-rail-context">{r.excerpt}</p>}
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
      {tab === "relations" ? <Relations memoName={memoName} content={content} /> : <Outline content={content} onHeading={onHeading} />}
    </aside>
  );
}
