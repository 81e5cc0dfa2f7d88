// The way back to a composition in progress on the writing desk.
import { useLocation } from "react-router";
import { useT } from "../kit";
import { useSectionNavigate } from "./useSectionNavigate";

/** The writing desk's unfinished composition: its memo and its text (title and subtitle, two lines). */
export interface DeskComposition {
  memo: string;
  text: string;
}

export function ComposeEntry({ desk }: { desk: DeskComposition }) {
  const t = useT();
  const { pathname, search } = useLocation();
  const go = useSectionNavigate();
  const query = new URLSearchParams(search);
  if (query.get("desk") === "1") return null;
  const subtitle = (desk.text.split("\n")[1] ?? "").trim();
  const open = () => {
    const next = new URLSearchParams(pathname === "/" ? search : "");
    next.set("memo", desk.memo);
    next.set("desk", "1");
    next.delete("hl");
    go({ pathname: "/", search: `?${next}` });
  };
  return (
    <button type="button" className="sidebar-compose" onClick={open}>
      <span>{t("compose.in-progress")}</span>
      <span aria-hidden> · </span>
      <span className="sidebar-compose-subtitle">{subtitle || t("compose.untitled")}</span>
    </button>
  );
}
