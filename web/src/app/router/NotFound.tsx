// The page of an unknown route, with the way back: the page before it, or the memo list.
import { Link, useNavigate } from "react-router";
import { ROUTES, useT } from "../../kit";

export function NotFound() {
  const t = useT();
  const navigate = useNavigate();
  return (
    <main className="router-status-page">
      <p className="router-status-code">404</p>
      <p>{t("router.not-found")}</p>
      <p className="router-status-actions">
        <button type="button" onClick={() => void navigate(-1)}>
          {t("router.back")}
        </button>
        <Link to={ROUTES.ROOT}>{t("router.home")}</Link>
      </p>
    </main>
  );
}
