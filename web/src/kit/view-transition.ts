// Navigation inside a document view transition, where the web view offers one.
import { useCallback } from "react";
import { useNavigate, type NavigateOptions, type To } from "react-router";

export function useViewTransitionNavigate(): (to: To, options?: NavigateOptions) => void {
  const navigate = useNavigate();
  return useCallback(
    (to: To, options?: NavigateOptions) => {
      const supported = typeof document !== "undefined" && "startViewTransition" in document;
      void navigate(to, supported ? { ...options, viewTransition: true } : options);
    },
    [navigate],
  );
}
