// The header of a page of its own on screens at least 768 px wide: a back button and the title.
import { useNavigate } from "react-router";
import { useBreakpoint, useT } from "../../kit";

export function PageHeader({ title }: { title: string }) {
  const t = useT();
  const navigate = useNavigate();
  if (!useBreakpoint("md")) return null;
  return (
    <header className="setting-page-header">
      <button type="button" className="setting-back" aria-label={t("common.back")} onClick={() => void navigate(-1)}>
        ‹
      </button>
      <h1 className="setting-page-title">{t(title)}</h1>
    </header>
  );
}
