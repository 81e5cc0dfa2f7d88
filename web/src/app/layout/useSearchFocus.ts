// The search-focus action: on wide screens, go to the memo list and focus its top-bar search
// once it exists (looking for it at most two seconds).
import { useCallback } from "react";
import { useNavigate } from "react-router";
import { ROUTES } from "../../kit/routes";

const SEARCH_SELECTOR = "[data-topbar-search]";
const LOOK_MS = 2_000;

export function useSearchFocus(): () => void {
  const navigate = useNavigate();
  return useCallback(() => {
    if (!window.matchMedia?.("(min-width: 768px)").matches) return;
    if (document.querySelector(SEARCH_SELECTOR)) return;
    void navigate(ROUTES.ROOT);
    const until = performance.now() + LOOK_MS;
    const look = () => {
      if (document.querySelector(SEARCH_SELECTOR)) window.dispatchEvent(new Event("focus-search"));
      else if (performance.now() < until) requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  }, [navigate]);
}
