// @vitest-environment jsdom
// The page at "/me" signed in to the service double: the user's figures, rows into the settings
// sections, the lock row only while a PIN is set, the administrator rows only for administrators.
import { act, cleanup, fireEvent, screen, waitFor } from "@testing-library/react";
import { MemoryRouter, Route, Routes, useLocation } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { renderSignedIn, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(() => service.reset());
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

function Address() {
  const { pathname, search } = useLocation();
  return <output data-testid="address">{pathname + search}</output>;
}

async function openMe(user?: { username: string; password: string }, before?: () => Promise<void>) {
  await signInAlice(service, user);
  await before?.();
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
  const { MePage } = await import("..");
  const page = await renderSignedIn(
    <MemoryRouter initialEntries={["/me"]}>
      <Routes>
        <Route path="/me" element={<MePage />} />
        <Route path="*" element={null} />
      </Routes>
      <Address />
    </MemoryRouter>,
  );
  return page;
}
const address = () => screen.getByTestId("address").textContent;

it("shows the user's figures and leads into the sections and the statistics page", async () => {
  await service.seed({ rarid: [{ creator: "alice", content: "new #fresh", tags: ["fresh"] }] });
  await openMe();
  const { userServiceClient } = await import("../../frame/service/session/clients");
  const stats = await userServiceClient.getUserStats({ name: "users/1" });
  const tags = Object.keys(stats.tagCount).length;
  expect(tags).toBeGreaterThan(0);
  expect(await screen.findByRole("button", { name: /alice/ })).toBeTruthy();
  const figures = `Notes ${stats.totalMemoCount} · Tags ${tags} · Days 1`;
  await waitFor(() => expect(screen.getByRole("button", { name: /Statistics/ }).textContent).toContain(figures));
  expect(screen.queryByRole("button", { name: "Lock Screen" })).toBeNull();
  expect(screen.queryByText("Admin")).toBeNull();

  fireEvent.click(screen.getByRole("button", { name: /Statistics/ }));
  expect(address()).toBe("/stats");
});

it.each([
  [/alice/, "/setting?section=my-account"],
  [/About/, "/setting?section=about"],
  [/More preferences/, "/setting?section=preference"],
])("the row %s opens %s", async (row, path) => {
  await openMe();
  fireEvent.click(await screen.findByRole("button", { name: row }));
  expect(address()).toBe(path);
});

it("locks at once from the Lock Screen row while a PIN is set", async () => {
  await openMe(undefined, async () => {
    const { userServiceClient } = await import("../../frame/service/session/clients");
    await userServiceClient.setAppLockCredential({ salt: btoa("s".repeat(32)), iterations: 1000, clientHash: btoa("h".repeat(32)) });
  });
  fireEvent.click(await screen.findByRole("button", { name: "Lock Screen" }));
  expect(localStorage.getItem("quilvane-app-lock-state")).toBe("locked");
  expect(screen.queryByRole("button", { name: "Lock Screen" })).toBeNull();
});

it("administrators see one row per administrator section", async () => {
  const admin = { username: "root", password: "root-test-password", role: "ADMIN" };
  await service.seed({ users: [admin] });
  await openMe(admin);
  expect(await screen.findByText("Admin")).toBeTruthy();
  fireEvent.click(screen.getByRole("button", { name: "Members" }));
  await act(async () => {});
  expect(address()).toMatch(/^\/setting\?section=member$/);
});
