// @vitest-environment jsdom
// The memo-list frame holds the lists' selection and draws the action dock: a card's Select on the
// home list brings the dock up, its cancel takes it away.
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen, waitFor, within } from "@testing-library/react";
import { MemoryRouter, Route, Routes } from "react-router";
import { afterAll, afterEach, beforeAll, expect, it, vi } from "vitest";
import { Home, MemoFilterProvider } from "../../notes/screens";
import { stubListLayout } from "../../notes/screens/list-layout.test-support";
import { mirrorWith } from "../../notes/screens/screens.test-support";
import { setInterfaceLanguage } from "../../kit/i18n";
import { createAppQueryClient, ViewProvider } from "../../frame/state";
import { MainLayout } from "./MainLayout";

vi.mock("../../frame/session", async (original) => ({
  ...(await original<object>()),
  useCurrentUser: () => undefined,
  useUserStats: () => ({ data: { tagCount: { work: 2 }, tagBranchCount: {} } }),
}));

let restoreLayout: () => void;
beforeAll(async () => {
  restoreLayout = stubListLayout();
  await setInterfaceLanguage("en");
});
afterAll(() => restoreLayout());
afterEach(cleanup);

it("a card's Select on the home list brings up the dock; its cancel takes it away", async () => {
  await mirrorWith([
    ["a1", { content: "one" }],
    ["a2", { content: "two" }],
  ]);
  render(
    <QueryClientProvider client={createAppQueryClient()}>
      <ViewProvider>
        <MemoryRouter>
          <MemoFilterProvider>
            <Routes>
              <Route element={<MainLayout />}>
                <Route index element={<Home />} />
              </Route>
            </Routes>
          </MemoFilterProvider>
        </MemoryRouter>
      </ViewProvider>
    </QueryClientProvider>,
  );
  const card = await waitFor(() => {
    const found = document.querySelector<HTMLElement>('[data-memo="rarid/a1"]');
    if (!found) throw new Error("the home list has not drawn its cards yet");
    return found;
  });
  const dock = () => screen.queryByRole("toolbar", { name: "Actions on the selected notes" });
  expect(dock()).toBeNull();
  fireEvent.click(within(card).getByRole("button", { name: "More" }));
  fireEvent.click(screen.getByRole("menuitem", { name: "Select" }));
  expect(within(dock()!).getByRole("button", { name: /Delete/ }).textContent).toContain("1");
  fireEvent.click(within(dock()!).getByRole("button", { name: "Cancel" }));
  expect(dock()).toBeNull();
});
