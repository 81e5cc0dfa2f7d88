// The desktop sidebar as the signed-in shell gives it: the explorer context of the route, the
// user's statistics (activity per day, tag and branch counts), its width and collapsed state.
import { useLocation } from "react-router";
import { ROUTES } from "../../kit/routes";
import { DesktopSidebar, type ExplorerContext } from "../../sidebar";
import { UpdateCard, useSidebarUpdate } from "../../update";
import { isWindowsMainWindow } from "../../frame/platform";
import { useCurrentUser, useUserStats } from "../../frame/session";
import type { SidebarState } from "./useSidebarState";

const NO_COUNTS: Readonly<Record<string, number>> = {};

export function explorerContextOf(path: string): ExplorerContext {
  if (path === ROUTES.ARCHIVED) return "archived";
  if (path.startsWith("/u/")) return "profile";
  if (path === ROUTES.EXPLORE) return "explore";
  return "home";
}

export function Sidebar({ state }: { state: SidebarState }) {
  const { pathname } = useLocation();
  const stats = useUserStats(useCurrentUser()?.name).data;
  const update = useSidebarUpdate();
  return (
    <DesktopSidebar
      explorerContext={explorerContextOf(pathname)}
      stats={stats?.memoDisplayDayCounts ?? NO_COUNTS}
      tagCounts={stats?.tagCount ?? NO_COUNTS}
      tagBranchCounts={stats?.tagBranchCount ?? NO_COUNTS}
      collapsed={state.collapsed}
      width={state.width}
      onToggle={state.toggle}
      onResize={state.setWidth}
      hideDragStrip={isWindowsMainWindow}
      updateCard={<UpdateCard />}
      update={update}
    />
  );
}
