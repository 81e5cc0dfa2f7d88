// Going to a section: nothing when already there; otherwise inside a view transition, replacing the
// history entry when the document's own path differs from the route's (inside the shell, off "/").
import { useCallback } from "react";
import { useLocation, useNavigate, type To } from "react-router";

export function useSectionNavigate(): (to: To) => void {
  const navigate = useNavigate();
  const { pathname } = useLocation();
  return useCallback(
    (to: To) => {
      const target = typeof to === "string" ? to : (to.pathname ?? pathname);
      if (typeof to === "string" && target === pathname) return;
      const replace = window.location.pathname !== pathname;
      const viewTransition = typeof document !== "undefined" && "startViewTransition" in document;
      void navigate(to, { replace, viewTransition });
    },
    [navigate, pathname],
  );
}
