// @vitest-environment jsdom
import { afterAll, beforeAll, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { ACTIVITY_RETRY_MS, createActivityReporter, moduleOfRoute, reportKey } from "./activity";

describe("activity module of a route", () => {
  it.each([
    ["/", "home"],
    ["", "home"],
    ["/random-review", "review"],
    ["/rarid/abc", "detail"],
    ["/m/abc", "detail"],
    ["/random-walk", "other"],
    ["/setting?section=about", "setting"],
    ["/todo/stats", "todo"],
    ["/quick-memo", "quick-memo"],
    ["/explore", "other"],
  ])("%j gives %s", (path, module) => expect(moduleOfRoute(path)).toBe(module));

  it("the report key is the calendar date in UTC+8", () => {
    expect(reportKey("home", Date.parse("2024-03-01T15:59:59Z"))).toBe("2024-03-01:home");
    expect(reportKey("home", Date.parse("2024-03-01T16:00:00Z"))).toBe("2024-03-02:home");
  });
});

describe("activity reporter", () => {
  const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

  it("reports a module once a day once it succeeded, and at most once a minute while it fails", async () => {
    let now = Date.parse("2024-03-01T00:00:00Z");
    let ok = false;
    const send = vi.fn(async () => ok);
    const report = createActivityReporter(send, () => now);
    report("home");
    report("home");
    await flush();
    expect(send).toHaveBeenCalledTimes(1);
    now += ACTIVITY_RETRY_MS - 1;
    report("home");
    expect(send).toHaveBeenCalledTimes(1);
    now += 1;
    ok = true;
    report("home");
    report("todo");
    await flush();
    expect(send).toHaveBeenCalledTimes(3);
    now += ACTIVITY_RETRY_MS * 10;
    report("home");
    expect(send).toHaveBeenCalledTimes(3);
    now += 24 * 3600_000;
    report("home");
    expect(send).toHaveBeenCalledTimes(4);
  });
});

describe("activity report to the service", () => {
  let service: ServiceHandle;
  beforeAll(async () => {
    service = await startService();
  });
  afterAll(() => service.stop());

  it("is a POST with the module, accepted only with the bearer token", async () => {
    vi.stubGlobal("__API_BASE_URL__", service.url);
    vi.resetModules();
    const session = await import("../service/session");
    const { sendActivity } = await import("./activity");
    session.setAccessToken(await service.signIn(testUsers.alice.username, testUsers.alice.password), new Date(Date.now() + 3600_000));
    expect(await sendActivity("home")).toBe(true);
    session.clearAccessToken();
    expect(await sendActivity("home")).toBe(false);
    vi.unstubAllGlobals();
  });
});
