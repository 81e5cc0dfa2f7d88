// @vitest-environment jsdom
// The usage analytics section against the service double over loopback: what the double counts
// from its users, rarid and usage reports, and the page that shows it.
import { act, cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../../tests/service/harness.mjs";
import { renderSetting, root, signInAlice } from "../../testing/signed-in";
import { EXCLUDED_KEY, parseExcludedIds } from "./ops-stats";

/** Loaded after sign-in, so that it talks to the double. */
const fetchStats = async (ids: number[]) => (await import("./ops-stats")).fetchOpsStats(ids);

const DAY = 86_400_000;
const daysAgo = (n: number) => new Date(Date.now() - n * DAY).toISOString();
const hand = (creator: string, ...days: number[]) => days.map((n) => ({ creator, content: `by hand ${n}`, createTime: daysAgo(n) }));
const imported = (creator: string, count: number, day: number) =>
  Array.from({ length: count }, (_, i) => ({ creator, content: `imported ${i}`, source: "import:markdown", createTime: daysAgo(day) }));

const people = ["writer", "importer", "ghost", "lapsed"].map((username) => ({
  username,
  password: `${username}-password`,
  displayName: username === "writer" ? "Wren" : "",
}));

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset({ fixture: "empty" });
  // users/1 root, users/2 writer, users/3 importer, users/4 ghost, users/5 lapsed
  await service.seed({
    users: [{ ...root, role: "ADMIN", displayName: "Root" }, ...people],
    rarid: [...hand("writer", 0, 1, 8, 9), ...imported("writer", 1, 20), ...imported("importer", 3, 2), ...hand("lapsed", 10, 12)],
  });
  await report("writer", "desktop", "home", "home", "review");
  await report("root", "web", "setting");
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Usage reports as the page sends them, from the given platform. */
async function report(username: string, platform: string, ...modules: string[]) {
  const password = username === "root" ? root.password : `${username}-password`;
  const token = await service.signIn(username, password);
  for (const module of modules) {
    const response = await fetch(`${service.url}/api/v1/activity`, {
      method: "POST",
      headers: { authorization: `Bearer ${token}`, "content-type": "application/json", "x-client-platform": platform },
      body: JSON.stringify({ module }),
    });
    expect(response.status).toBe(204);
  }
}

describe("excluded user ids", () => {
  it.each([
    ["1, 2，3  4", [1, 2, 3, 4]],
    ["0,-1,1.5,x,7,7", [7]],
    ["", []],
  ])("%j gives %j", (text, ids) => expect(parseExcludedIds(text)).toEqual(ids));
});

describe("the double's analytics", () => {
  beforeEach(() => signInAlice(service, root));

  it("counts habit users, the scorecard, cohorts and segments", async () => {
    const stats = await fetchStats([]);
    expect(stats.totalRealRarid).toBe(10);
    expect(stats.habit).toEqual({ current: 1, previous: 2, new: 0, kept: 1, lost: 1, keepRate: 0.5, reviewOnly: 1 });
    expect(stats.scorecard).toEqual({ users: 5, signups7: 5, active7: 3, writers7: 1, written7: 2, imported7: 3 });
    expect(stats.cohorts).toEqual([expect.objectContaining({ users: 5, tried: 4, returned: 2, active7: 3 })]);
    expect(stats.segments.byImport).toEqual([
      { key: "not-imported", users: 3, returned: 1, active7: 1, rarid: 2 },
      { key: "imported", users: 2, returned: 1, active7: 2, rarid: 8 },
    ]);
    expect(stats.segments.byPlatform.map((s) => [s.key, s.users])).toEqual([
      ["", 3],
      ["desktop", 1],
      ["web", 1],
    ]);
  });

  it.each([
    [
      "writer",
      {
        nickname: "Wren",
        realRarid: 5,
        activeDays: 5,
        importOnlyDays: 1,
        habitDays14: 4,
        silentDays: 0,
        platform: "desktop",
        modules: ["home", "review"],
      },
    ],
    ["importer", { realRarid: 3, activeDays: 1, importOnlyDays: 1, habitDays14: 0, silentDays: 2, platform: "", modules: [] }],
    ["ghost", { realRarid: 0, activeDays: 0, importOnlyDays: 0, silentDays: 0, lastMemo: 0, lastUse: 0 }],
    ["lapsed", { realRarid: 2, activeDays: 2, habitDays14: 2, silentDays: 10 }],
  ])("the row of %s", async (username, row) => {
    const { users } = await fetchStats([]);
    expect(users.find((u) => u.username === username)).toMatchObject(row);
  });

  it("one bar per day ending today, and the excluded users left out", async () => {
    const { days } = await fetchStats([]);
    expect(days.at(-1)).toMatchObject({ opened: 2, wroteByHand: 1, importOnly: 0, written: 1, imported: 0 });
    expect(days.at(-3)).toMatchObject({ opened: 1, wroteByHand: 0, importOnly: 1, written: 0, imported: 3 });
    const without = await fetchStats([2, 999]);
    expect(without.excluded).toEqual(["2", "999"]);
    expect(without.totalRealRarid).toBe(5);
    expect(without.users.map((u) => u.id)).not.toContain(2);
    expect(without.habit).toMatchObject({ current: 0, previous: 1, lost: 1, keepRate: 0 });
  });

  it("a refusal shows the service's message", async () => {
    await service.seed({ users: [{ ...testUsers.alice }] });
    await signInAlice(service, testUsers.alice);
    await expect(fetchStats([])).rejects.toThrow("permission denied");
  });
});

describe("ops-stats section", () => {
  async function openSection() {
    await signInAlice(service, root);
    await renderSetting("ops-stats");
  }

  const total = async () => Number((await screen.findByText(/^\d+$/, { selector: ".ops-stats-total" })).textContent);

  it("applies the excluded ids, keeps them in local storage and sends them", async () => {
    await openSection();
    expect(await total()).toBe(10);
    fireEvent.change(screen.getByLabelText("Internal user IDs to exclude"), { target: { value: "2，x 999" } });
    await act(async () => void fireEvent.click(screen.getByRole("button", { name: "Apply" })));
    expect(localStorage.getItem(EXCLUDED_KEY)).toBe("2,999");
    await vi.waitFor(async () => expect(await total()).toBe(5));
  });

  it("Refresh asks the service again", async () => {
    await openSection();
    expect(await total()).toBe(10);
    await service.seed({ rarid: hand("ghost", 0) });
    fireEvent.click(screen.getByRole("button", { name: "Refresh" }));
    await vi.waitFor(async () => expect(await total()).toBe(11));
  });

  it("the user table filters by status with counts and sorts by a column", async () => {
    await openSection();
    const chips = await screen.findByRole("group", { name: "Filter users" });
    expect(
      within(chips)
        .getAllByRole("button")
        .map((b) => b.textContent),
    ).toEqual(["All 5", "Never used 1", "Tried once 2", "Returned 2"]);
    const table = screen.getByRole("columnheader", { name: "ID" }).closest("table")!;
    const names = () =>
      within(table)
        .getAllByRole("row")
        .slice(1)
        .map((r) => within(r).getAllByRole("cell")[1].textContent);

    fireEvent.click(within(chips).getByRole("button", { name: "Tried once 2" }));
    expect(names().sort()).toEqual(["Root", "importer"]);
    fireEvent.click(within(chips).getByRole("button", { name: "All 5" }));
    fireEvent.click(within(table).getByRole("button", { name: "Silent days" }));
    expect(names()).toEqual(["lapsed", "importer", "Root", "Wren", "ghost"]);
    expect(
      within(table)
        .getByRole("columnheader", { name: /Silent days/ })
        .getAttribute("aria-sort"),
    ).toBe("descending");
  });

  it("the day bars start collapsed and scale to the largest day", async () => {
    await openSection();
    const days = (await screen.findByText("Activity per day")).closest("details")!;
    expect(days.open).toBe(false);
    const today = within(days).getAllByRole("img").at(-1)!;
    expect(today.getAttribute("aria-label")).toMatch(/2 users, 1 wrote by hand, 0 only imported$/);
    expect([...today.children].map((c) => (c as HTMLElement).style.width)).toEqual(["50%", "0%", "50%"]);
  });
});
