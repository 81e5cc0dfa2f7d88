// The page's chrome from 768 px: a sticky bar the window is dragged by, with the sidebar toggle, the
// way back to the to-do page and the title.
import { useNavigate } from "react-router";
import { ROUTES, useBreakpoint, useT } from "../../kit";
import { PageIcon } from "../page/page-icons";

export function StatsTopBar() {
  const t = useT();
  const navigate = useNavigate();
  // Narrower, the route's phone header carries the title and the way back.
  if (!useBreakpoint("md")) return null;
  return (
    <header className="stats-topbar" data-shell-drag-region>
      <button
        type="button"
        className="todo-icon-button"
        aria-label={t("sidebar.label")}
        onClick={() => window.dispatchEvent(new Event("toggle-sidebar"))}
      >
        <PageIcon name="sidebar" />
      </button>
      <button type="button" className="todo-icon-button" aria-label={t("common.back")} onClick={() => void navigate(ROUTES.TODO)}>
        <PageIcon name="arrow-left" />
      </button>
      <h1 className="stats-title">{t("todo.stats.title")}</h1>
    </header>
  );
}
