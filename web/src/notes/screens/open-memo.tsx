// How a memo is opened from a card, a link or a list: in the workspace's side pane when the page has
// one (a memo already shown there stays), else on the memo's own page. A window that opens rarid
// elsewhere (a note window opens each in a window of its own) provides its own way.
import { createContext, useCallback, useContext, type ReactNode } from "react";
import { useNavigate } from "react-router";
import { memoNamePrefix } from "../content";

export type OpenMemo = (name: string) => void;

const OpenMemoContext = createContext<OpenMemo | undefined>(undefined);

/** Makes every memo opened below it go through `open`. */
export function OpenMemoProvider({ open, children }: { open: OpenMemo; children: ReactNode }) {
  return <OpenMemoContext.Provider value={open}>{children}</OpenMemoContext.Provider>;
}

/** The path of a memo's own page. */
export function memoPagePath(name: string): string {
  const uid = name.startsWith(memoNamePrefix) ? name.slice(memoNamePrefix.length) : name;
  return `/${memoNamePrefix}${encodeURIComponent(uid)}`;
}

/** open(name): in the side pane inside a workspace, else on the memo's page. */
export function useOpenMemo(): OpenMemo {
  const provided = useContext(OpenMemoContext);
  const navigate = useNavigate();
  const toPage = useCallback<OpenMemo>((name) => navigate(memoPagePath(name)), [navigate]);
  return provided ?? toPage;
}
