// The header layout each route asks for; the first matching rule wins.
import { matchPath } from "react-router";
import { ROUTES } from "../../kit/routes";
import { visibleSections, type NavigationSettings } from "./navigation";

export interface RouteLayout {
  left: "memo-explorer" | "back";
  showSearch: boolean;
  contentUnderHeader: boolean;
  listMenu?: boolean;
  hideBottomNav?: boolean;
}

const BACK_PAGES: readonly string[] = [
  ROUTES.RANDOM_REVIEW,
  ROUTES.ARCHIVED,
  ROUTES.REVIEW_HISTORY,
  ROUTES.ATTACHMENTS,
  ROUTES.INBOX,
  ROUTES.ME,
  ROUTES.SETTING,
  ROUTES.STATS,
  ROUTES.TODO_STATS,
  ROUTES.WEREAD,
  ROUTES.WECHAT_ASSISTANT,
];
const BACK_PATTERNS: readonly string[] = [
  "/rarid/:uid",
  "/m/:uid",
  ROUTES.WEREAD_BOOK,
  ROUTES.WEREAD_BOOK_CARDS,
  ROUTES.WEREAD_BOOK_INSIGHTS,
  ROUTES.WEREAD_BOOK_RELATIONS,
  ROUTES.WEREAD_BOOK_CHANGES,
];

const explorer = (showSearch: boolean): RouteLayout => ({ left: "memo-explorer", showSearch, contentUnderHeader: true });
const back = (): RouteLayout => ({ left: "back", showSearch: false, contentUnderHeader: true });
const matches = (pattern: string, path: string) => matchPath({ path: pattern, end: true }, path) !== null;

export function routeLayoutConfig(path: string, navigation?: NavigationSettings): RouteLayout | undefined {
  if (path.startsWith(ROUTES.AUTH)) return undefined;
  if (path === ROUTES.RANDOM_WALK) return { ...back(), hideBottomNav: true };
  if (path === ROUTES.ROOT) return { ...explorer(true), listMenu: true };
  if (path === ROUTES.INSIGHT || path === ROUTES.TODO) return explorer(false);
  if (visibleSections(navigation, "mobile").some((s) => s.path === path)) return explorer(false);
  if (BACK_PAGES.includes(path)) return back();
  if (matches("/u/:username", path)) return explorer(true);
  if (BACK_PATTERNS.some((p) => matches(p, path))) return back();
  if (path === "/403" || path === "/404") return back();
  return undefined;
}
