import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { DoorbellHttpError, openDoorbell, type DoorbellConnection } from "./doorbell";
import { createEventSplitter, isPingEvent } from "./event-stream";

const bytes = (text: string) => new TextEncoder().encode(text);

describe("event splitter", () => {
  const pingsOf = (chunks: (string | Uint8Array)[]) => {
    const splitter = createEventSplitter();
    return chunks.map((c) => splitter.push(typeof c === "string" ? bytes(c) : c).filter(isPingEvent).length);
  };

  it.each([
    ["two events in one chunk", ["event: ping\ndata: {}\n\nevent: ping\n\n"], [2]],
    ["an event split over two chunks counts once, when complete", ["event: pi", "ng\ndata: {}\n", "\n"], [0, 0, 1]],
    ["comments and other events are no pings", [": connected\n\nevent: other\n\nevent: ping\n\n"], [1]],
    ["carriage-return line ends", ["event: ping\r\ndata: {}\r\n\r\nevent: ping\r\n\r\n"], [2]],
    ["a carriage return ending one chunk pairs with the next chunk's line feed", ["event: ping\r\n\r", "\n"], [0, 1]],
  ])("%s", (_name, chunks, pings) => {
    expect(pingsOf(chunks)).toEqual(pings);
  });

  it("keeps a character split between chunks", () => {
    const encoded = bytes("data: 同\n\n");
    const splitter = createEventSplitter();
    expect(splitter.push(encoded.slice(0, 7))).toEqual([]);
    expect(splitter.push(encoded.slice(7))).toEqual(["data: 同"]);
  });
});

describe("openDoorbell against the service double", () => {
  let service: ServiceHandle;
  let token: string;

  beforeAll(async () => {
    service = await startService();
  });
  afterAll(() => service.stop());
  beforeEach(async () => {
    await service.reset();
    token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  });

  const connect = (overrides: Partial<DoorbellConnection> = {}): DoorbellConnection => ({
    baseUrl: service.url,
    fetch: globalThis.fetch,
    accessToken: () => token,
    refreshAccessToken: async () => undefined,
    onLife: () => {},
    ...overrides,
  });

  it("calls the ping handler for each ping until aborted", async () => {
    const stop = new AbortController();
    const onPing = vi.fn();
    const onLife = vi.fn();
    const reading = openDoorbell(connect({ onLife }), onPing, stop.signal);
    await vi.waitFor(() => expect(onLife).toHaveBeenCalled());
    expect(await service.ping(testUsers.alice.name)).toBe(1);
    await service.ping();
    await vi.waitFor(() => expect(onPing).toHaveBeenCalledTimes(2));
    stop.abort();
    await expect(reading).rejects.toBeDefined();
  });

  it("answers a 401 with one forced refresh and a new attempt", async () => {
    let current: string | undefined;
    const refreshAccessToken = vi.fn(async () => (current = token));
    const stop = new AbortController();
    const onLife = vi.fn();
    const reading = openDoorbell(connect({ accessToken: () => current, refreshAccessToken, onLife }), () => {}, stop.signal);
    await vi.waitFor(() => expect(onLife).toHaveBeenCalled());
    expect(refreshAccessToken).toHaveBeenCalledTimes(1);
    stop.abort();
    await reading.catch(() => undefined);
  });

  it("fails with the status when the refresh did not help", async () => {
    const refreshAccessToken = vi.fn(async () => undefined);
    const failure = openDoorbell(connect({ accessToken: () => undefined, refreshAccessToken }), () => {}, new AbortController().signal);
    await expect(failure).rejects.toMatchObject({ name: "DoorbellHttpError", status: 401, message: "sync doorbell HTTP 401" });
    expect(refreshAccessToken).toHaveBeenCalledTimes(1);
  });

  it("fails with a DoorbellHttpError for any other status", async () => {
    await service.fail({ path: "/api/v1/sync/events", status: 405 });
    const failure = openDoorbell(connect(), () => {}, new AbortController().signal);
    await expect(failure).rejects.toBeInstanceOf(DoorbellHttpError);
    await expect(failure).rejects.toMatchObject({ status: 405 });
  });

  it("ends without error when the service closes the stream", async () => {
    const onLife = vi.fn();
    const reading = openDoorbell(connect({ onLife }), () => {}, new AbortController().signal);
    await vi.waitFor(() => expect(onLife).toHaveBeenCalled());
    await service.reset();
    await expect(reading).resolves.toBeUndefined();
  });
});
