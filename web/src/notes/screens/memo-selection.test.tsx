// @vitest-environment jsdom
// Selection mode of the memo lists, read by the action dock: a card's menu enters it, the cards'
// boxes toggle their memo, the dock's cancel and a change of page leave it.
import { act, cleanup, fireEvent, screen, waitFor, within } from "@testing-library/react";
import type { ReactNode } from "react";
import { useLocation, useNavigate } from "react-router";
import { afterAll, afterEach, beforeAll, expect, it } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { SelectionDock } from "../batch";
import { Archived } from "./Archived";
import { Home } from "./Home";
import { stubListLayout } from "./list-layout.test-support";
import { MemoSelectionProvider } from "./memo-selection";
import { mirrorWith, renderAt } from "./screens.test-support";

let restoreLayout: () => void;
beforeAll(async () => {
  restoreLayout = stubListLayout();
  await setInterfaceLanguage("en");
});
afterAll(() => restoreLayout());
afterEach(cleanup);

/** The memo-list frame as the signed-in shell draws it: the lists and the dock in one selection. */
function Lists({ page }: { page: ReactNode }) {
  const { pathname } = useLocation();
  const navigate = useNavigate();
  return (
    <MemoSelectionProvider scope={pathname}>
      {page}
      <SelectionDock tagCounts={{}} />
      <button onClick={() => void navigate("/archived")}>to archive</button>
    </MemoSelectionProvider>
  );
}
const routes = [
  { path: "/", element: <Lists page={<Home />} /> },
  { path: "/archived", element: <Lists page={<Archived />} /> },
];
const card = (id: string) => document.querySelector<HTMLElement>(`[data-memo="rarid/${id}"]`)!;
const dock = () => screen.queryByRole("toolbar", { name: "Actions on the selected notes" });

it("a card's Select opens the dock; boxes count, cancel and leaving the page close it", async () => {
  await mirrorWith([
    ["a1", { content: "one" }],
    ["a2", { content: "two" }],
    ["z9", { content: "old", state: "ARCHIVED" }],
  ]);
  renderAt("/", routes);
  await waitFor(() => expect(card("a1")).not.toBeNull());
  expect(dock()).toBeNull();

  fireEvent.click(within(card("a1")).getByRole("button", { name: "More" }));
  fireEvent.click(screen.getByRole("menuitem", { name: "Select" }));
  expect(dock()).not.toBeNull();
  expect(card("a1").dataset.selected).toBe("true");
  fireEvent.click(within(card("a2")).getByRole("checkbox", { name: "Select" }));
  expect(within(dock()!).getByRole("button", { name: /Delete/ }).textContent).toContain("2");
  fireEvent.click(within(card("a1")).getByRole("checkbox"));
  expect(within(dock()!).getByRole("button", { name: /Delete/ }).textContent).toContain("1");

  fireEvent.click(within(dock()!).getByRole("button", { name: "Cancel" }));
  expect(dock()).toBeNull();
  expect(within(card("a2")).queryByRole("checkbox")).toBeNull();

  fireEvent.click(within(card("a2")).getByRole("button", { name: "More" }));
  fireEvent.click(screen.getByRole("menuitem", { name: "Select" }));
  expect(dock()).not.toBeNull();
  await act(async () => void fireEvent.click(screen.getByRole("button", { name: "to archive" })));
  await waitFor(() => expect(card("z9")).not.toBeNull());
  expect(dock()).toBeNull();
});
