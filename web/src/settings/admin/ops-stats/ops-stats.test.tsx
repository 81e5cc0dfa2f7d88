// @vitest-environment jsdom
// The usage analytics section against the service double over loopback.
import { act, cleanup, fireEvent, screen } from "@testing-library/react";
import { MemoryRouter } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../../tests/service/harness.mjs";
import { renderSignedIn, signInAlice } from "../../testing/signed-in";
import { EXCLUDED_KEY, parseExcludedIds } from "./ops-stats";

/** Loaded after sign-in, so that it talks to the double. */
const fetchStats = async (ids: number[]) => (await import("./ops-stats")).fetchOpsStats(ids);

vi.setConfig({ testTimeout: 20_000 });

const root = { username: "root", password: "root-test-password" };
let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  await service.seed({ users: [{ ...root, role: "ADMIN" }] });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe("excluded user ids", () => {
  it.each([
    ["1, 2，3  4", [1, 2, 3, 4]],
    ["0,-1,1.5,x,7,7", [7]],
    ["", []],
  ])("%j gives %j", (text, ids) => expect(parseExcludedIds(text)).toEqual(ids));
});

describe("ops-stats section", () => {
  it("applies the excluded ids, keeps them in local storage and sends them", async () => {
    await signInAlice(service, root);
    const { setInterfaceLanguage } = await import("../../../frame/i18n");
    await setInterfaceLanguage("en");
    const { Setting } = await import("../..");
    await renderSignedIn(
      <MemoryRouter initialEntries={["/setting?section=ops-stats"]}>
        <Setting />
      </MemoryRouter>,
    );
    const all = Number((await screen.findByText(/^\d+$/)).textContent);
    fireEvent.change(screen.getByLabelText("Internal user IDs to exclude"), { target: { value: "1，x 999" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Apply" })));
    expect(localStorage.getItem(EXCLUDED_KEY)).toBe("1,999");
    expect((await fetchStats([1, 999])).excluded).toEqual(["1", "999"]);
    expect(Number((await screen.findByText(/^\d+$/)).textContent)).toBeLessThanOrEqual(all);
  });

  it("a refusal shows the service's message", async () => {
    await signInAlice(service, testUsers.alice);
    await expect(fetchStats([])).rejects.toThrow("permission denied");
  });
});
