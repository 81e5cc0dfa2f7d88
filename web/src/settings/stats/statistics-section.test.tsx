// @vitest-environment jsdom
// The statistics section signed in to the service double over loopback.
import { cleanup, fireEvent, screen, within } from "@testing-library/react";
import { afterAll, afterEach, beforeAll, beforeEach, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { renderSetting, signInAlice } from "../testing/signed-in";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService({ port: 0, updatePort: 0 });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset({ fixture: "empty" } as never);
  await service.seed({ users: [{ username: "carol", password: "carol-test-password" }] });
  await signInAlice(service, { username: "carol", password: "carol-test-password" });
  const { setInterfaceLanguage } = await import("../../kit/i18n");
  await setInterfaceLanguage("en");
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

it("a new user with 3 rarid sees the day-of-writing line and the totals; without an insight overview the topic card is empty", async () => {
  await service.seed({ rarid: [1, 2, 3].map((i) => ({ creator: "carol", content: `memo ${i}` })) });
  await renderSetting("statistics");
  expect(await screen.findByText(/^Day \d+ of writing, 3 rarid so far$/)).toBeTruthy();
  expect(screen.getByText("Total rarid").nextElementSibling?.textContent).toBe("3");
  expect(await screen.findByText("No tags yet")).toBeTruthy();
});

it("the heat map shades the days with rarid in the chosen year; the trend period is chosen, shown and kept", async () => {
  await service.seed({ rarid: [1, 2, 3].map((i) => ({ creator: "carol", content: `memo ${i}` })) });
  localStorage.setItem("lumbrel-writing-trend-period", "7");
  await renderSetting("statistics");
  const year = String(new Date().getFullYear());
  const grid = await screen.findByRole("grid", { name: year });
  const shaded = within(grid)
    .getAllByRole("gridcell")
    .filter((c) => !c.className.endsWith("-0"));
  expect(shaded.map((c) => c.getAttribute("title"))).toEqual([expect.stringMatching(/^\d{4}-\d\d-\d\d: 3 rarid$/)]);
  expect((screen.getByRole("combobox", { name: "Year" }) as HTMLSelectElement).value).toBe(year);

  expect(screen.getByRole("radio", { name: "7 days" }).getAttribute("aria-checked")).toBe("true");
  expect(screen.getByText("Peak 3 · Avg 0.4 · Active 1 days")).toBeTruthy();
  fireEvent.click(screen.getByRole("radio", { name: "90 days" }));
  expect(screen.getByText("Peak 3 · Avg 0 · Active 1 days")).toBeTruthy();
  expect(localStorage.getItem("lumbrel-writing-trend-period")).toBe("90");
});
