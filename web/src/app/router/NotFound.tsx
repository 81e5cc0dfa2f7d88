// The page of an unknown route.
import { useT } from "../../kit";

export function NotFound() {
  const t = useT();
  return (
    <main className="router-status-page">
      <p className="router-status-code">404</p>
      <p>{t("router.not-found")}</p>
    </main>
  );
}
