// @vitest-environment jsdom
import { afterAll, beforeAll, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

it("a download's token renewal answers none when the refresh fails, and the stored token when it succeeds", async () => {
  vi.stubGlobal("__API_BASE_URL__", service.url);
  vi.resetModules();
  const session = await import("../service/session");
  const { serviceAccess } = await import("./service-access");
  expect(serviceAccess.origin).toBe(new URL(service.url).origin);
  expect(await serviceAccess.refreshAccessToken()).toBeUndefined();

  // Outside a browser no cookie jar carries the refresh cookie: hand it over as the shell would.
  const res = await fetch(`${service.url}/lumbrel.api.v1.AuthService/SignIn`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify({ passwordCredentials: { username: testUsers.alice.username, password: testUsers.alice.password } }),
  });
  const cookie = res.headers.getSetCookie()[0].split(";")[0];
  const plain = globalThis.fetch;
  vi.stubGlobal("fetch", (input: RequestInfo | URL, init: RequestInit = {}) => {
    const headers = new Headers(init.headers);
    headers.set("cookie", cookie);
    return plain(input, { ...init, headers });
  });
  const renewed = await serviceAccess.refreshAccessToken();
  expect(renewed).toMatch(/.+/);
  expect(renewed).toBe(session.getAccessToken());
  vi.unstubAllGlobals();
});
