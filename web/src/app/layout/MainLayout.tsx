// The inner frame of the memo-list pages: the list view's density and motion, the image preview
// the view settings drive, and the action dock of the lists' selection.
import { Outlet, useLocation } from "react-router";
import { ROUTES } from "../../kit/routes";
import { SelectionDock } from "../../notes/batch";
import { MemoSelectionProvider } from "../../notes/screens";
import { useCurrentUser, useUserStats } from "../../frame/session";
import { useView } from "../../frame/state";

const NO_COUNTS: Readonly<Record<string, number>> = {};

export function MainLayout() {
  const { pathname } = useLocation();
  const { density, motionIntensity } = useView();
  const stats = useUserStats(useCurrentUser()?.name).data;
  return (
    <section
      className="layout-memo-lists"
      data-density={density}
      data-motion={motionIntensity}
      data-overflow={pathname === ROUTES.RANDOM_WALK ? "visible" : "clip"}
    >
      <MemoSelectionProvider scope={pathname}>
        <Outlet />
        <SelectionDock tagCounts={stats?.tagCount ?? NO_COUNTS} branchCounts={stats?.tagBranchCount ?? NO_COUNTS} />
      </MemoSelectionProvider>
    </section>
  );
}
