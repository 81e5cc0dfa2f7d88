// The page of a route the user may not see.
import { useT } from "../../kit";

export function PermissionDenied() {
  const t = useT();
  return (
    <main className="router-status-page">
      <p className="router-status-code">403</p>
      <p>{t("router.permission-denied")}</p>
    </main>
  );
}
