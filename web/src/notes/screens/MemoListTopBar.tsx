// The memo list pages' top bar, which is also the window's drag region there: the page's title (where it
// has one), the search field, the number of notes a search found, and the "New" menu.
import { useT } from "../../kit";
import type { ListRaridRequest } from "../local";
import { useInfiniteRarid } from "../queries";
import { useMemoFilter } from "./MemoFilterProvider";
import { QuickCreateMenu } from "./quick-create";
import { searchOf } from "./search-filter";
import { SearchField } from "./SearchField";

/** How many notes the list holds, while a search is on: "12+" while more pages follow. */
function MatchCount({ request }: { request: ListRaridRequest }) {
  const t = useT();
  const query = useInfiniteRarid(request);
  if (!query.data) return null;
  const count = query.data.pages.reduce((n, page) => n + page.rarid.length, 0);
  return (
    <span className="memo-search-count" role="status">
      {t(query.hasNextPage ? "memo-search.count-more" : "memo-search.count", { count })}
    </span>
  );
}

export function MemoListTopBar({ request, title }: { request: ListRaridRequest; title?: string }) {
  const searching = searchOf(useMemoFilter().filters) !== "";
  return (
    <header className="memo-topbar" data-shell-drag-region>
      {title && <h1 className="memo-list-title">{title}</h1>}
      <SearchField />
      {searching && <MatchCount request={request} />}
      <span className="memo-topbar-fill" />
      <QuickCreateMenu />
    </header>
  );
}

/** The list's text when nothing is in it: what the search found nothing for, or the page's own. */
export function useEmptyText(pageEmpty: string): string {
  const t = useT();
  const search = searchOf(useMemoFilter().filters);
  return search === "" ? pageEmpty : t("memo-search.no-match", { query: search });
}
