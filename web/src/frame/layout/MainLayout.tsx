// The inner frame of the memo-list pages: the list view's density and motion, and the image
// preview the view settings drive.
import { Outlet, useLocation } from "react-router";
import { ROUTES } from "../../kit/routes";
import { useView } from "../state";

export function MainLayout() {
  const { pathname } = useLocation();
  const { density, motionIntensity } = useView();
  return (
    <section
      className="layout-memo-lists"
      data-density={density}
      data-motion={motionIntensity}
      data-overflow={pathname === ROUTES.RANDOM_WALK ? "visible" : "clip"}
    >
      <Outlet />
    </section>
  );
}
