// @vitest-environment jsdom
// Refresh answers the double never gives, from a small loopback server of the test's own.
import { create, toBinary } from "@bufbuild/protobuf";
import { timestampFromMs } from "@bufbuild/protobuf/wkt";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { Code, RefreshTokenResponseSchema } from "../api";
import { installShellDouble, type ShellDouble } from "./shell-double.test-support";

let server: Server;
let answer: Uint8Array = new Uint8Array();
let double: ShellDouble;
let session: typeof import("./index");

beforeAll(async () => {
  server = createServer((_, res) => {
    res.writeHead(200, { "content-type": "application/proto" }).end(answer);
  });
  await new Promise<void>((resolve) => server.listen(0, "127.0.0.1", resolve));
});
afterAll(() => new Promise((resolve) => server.close(resolve)));

beforeEach(async () => {
  localStorage.clear();
  vi.stubGlobal("__API_BASE_URL__", `http://127.0.0.1:${(server.address() as AddressInfo).port}`);
  vi.resetModules();
  double = installShellDouble();
  double.store.refresh = "r1";
  session = await import("./index");
  session.setAccessToken("old", new Date(Date.now() + 60_000));
});
afterEach(() => {
  double.shell.remove();
  vi.unstubAllGlobals();
});

const respond = (fields: { accessToken?: string; expiresAt?: number }) => {
  answer = toBinary(
    RefreshTokenResponseSchema,
    create(RefreshTokenResponseSchema, {
      accessToken: fields.accessToken,
      expiresAt: fields.expiresAt === undefined ? undefined : timestampFromMs(fields.expiresAt),
    }),
  );
};

describe("refresh answers", () => {
  it("without an access token fail with Internal and leave the session as it was", async () => {
    respond({});
    await expect(session.forceRefreshAccessToken()).rejects.toMatchObject({
      code: Code.Internal,
      rawMessage: "Refresh token response missing access token",
    });
    expect(session.getAccessToken()).toBe("old");
    expect(double.store.refresh).toBe("r1");
  });

  it("with a token but no expiry keep the token for this page only", async () => {
    respond({ accessToken: "new" });
    await session.forceRefreshAccessToken();
    expect(session.getAccessToken()).toBe("new");
    expect(session.isTokenExpiring()).toBe(true);
    expect(localStorage.getItem("lumbrel_access_token")).toBeNull();
    await vi.waitFor(() => expect(double.store).toEqual({ token: null, expires: null, refresh: null }));
  });

  it("with an expiry store it to the millisecond, sent in binary with the stored refresh token", async () => {
    const expiresAt = Date.now() + 3_600_123;
    respond({ accessToken: "new", expiresAt });
    await session.forceRefreshAccessToken();
    expect(double.store).toEqual({ token: "new", expires: new Date(expiresAt).toISOString(), refresh: "r1" });
    const [request] = double.sentTo("AuthService/RefreshToken");
    expect(request.headers.get("content-type")).toBe("application/proto");
    expect(request.headers.get("x-refresh-token")).toBe("r1");
  });
});

describe("reading the stored refresh token", () => {
  it("readers at the same time share one native read", async () => {
    const { readRefreshToken } = await import("./native-store");
    double.shell.calls.length = 0;
    expect(await Promise.all([readRefreshToken(), readRefreshToken(), readRefreshToken()])).toEqual(["r1", "r1", "r1"]);
    expect(double.shell.commands()).toEqual(["get_refresh_token"]);
    await readRefreshToken();
    expect(double.shell.commands()).toEqual(["get_refresh_token", "get_refresh_token"]);
  });
});
