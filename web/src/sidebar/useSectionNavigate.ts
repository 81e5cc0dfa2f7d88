// Going to a section: nothing when already there; otherwise inside a view transition, replacing the
// history entry when the document's own path differs from the route's (inside the shell, off "/").
import { useCallback } from "react";
import { useLocation, type To } from "react-router";
import { useViewTransitionNavigate } from "../kit";

export function useSectionNavigate(): (to: To) => void {
  const navigate = useViewTransitionNavigate();
  const { pathname } = useLocation();
  return useCallback(
    (to: To) => {
      if (typeof to === "string" && to === pathname) return;
      navigate(to, { replace: window.location.pathname !== pathname });
    },
    [navigate, pathname],
  );
}
