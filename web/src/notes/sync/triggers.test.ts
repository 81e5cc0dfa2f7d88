import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { createSyncTriggers, SERVER_CHANGE_PING_EVENT, type SyncTriggerHooks, type SyncTriggers } from "./triggers";

const alice = testUsers.alice.name;

interface Page {
  hooks: SyncTriggerHooks;
  triggers: SyncTriggers;
  runCycle: ReturnType<typeof vi.fn>;
  invalidateLists: ReturnType<typeof vi.fn>;
  state: { localFirst: boolean; online: boolean; visible: boolean };
}

function page(doorbell: Partial<SyncTriggerHooks["doorbell"]>, localFirst = true): Page {
  const state = { localFirst, online: true, visible: true };
  const runCycle = vi.fn(async () => ({}));
  const invalidateLists = vi.fn();
  const hooks: SyncTriggerHooks = {
    isLocalFirst: () => state.localFirst,
    isOnline: () => state.online,
    isVisible: () => state.visible,
    runCycle,
    doorbell: {
      baseUrl: "http://127.0.0.1:1",
      fetch: async () => new Response(null, { status: 405 }),
      accessToken: () => undefined,
      refreshAccessToken: async () => undefined,
      ...doorbell,
    },
    invalidateLists,
    now: () => Date.now(),
    window: new EventTarget(),
    document: new EventTarget(),
  };
  return { hooks, triggers: createSyncTriggers(hooks), runCycle, invalidateLists, state };
}

/** A doorbell stream that stays open and sends the chunks it is given. */
function openStream() {
  let controller!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
  return {
    response: new Response(body, { status: 200 }),
    send: (text: string) => controller.enqueue(new TextEncoder().encode(text)),
    end: () => controller.close(),
  };
}

describe("triggers with the service double's doorbell", () => {
  let service: ServiceHandle;
  let token: string;
  beforeAll(async () => {
    service = await startService();
    token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  });
  afterAll(() => service.stop());

  it("a ping raises the page event and starts a cycle at once", async () => {
    const p = page({ baseUrl: service.url, fetch: globalThis.fetch, accessToken: () => token });
    const pinged = vi.fn();
    p.hooks.window.addEventListener(SERVER_CHANGE_PING_EVENT, pinged);
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    try {
      await vi.waitFor(() => expect(p.triggers.doorbellLiveness()).toBeGreaterThan(0));
      await service.ping(alice);
      await vi.waitFor(() => expect(p.runCycle).toHaveBeenCalledWith(alice));
      expect(pinged).toHaveBeenCalledTimes(1);
    } finally {
      p.triggers.stopSyncTriggers();
    }
    expect(p.triggers.doorbellLiveness()).toBe(0);
  });
});

describe("trigger timing", () => {
  beforeEach(() => {
    vi.useFakeTimers();
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.restoreAllMocks();
  });

  it("a doorbell answered 405 is not reopened; the 12-second poll runs cycles until installed again", async () => {
    const fetch = vi.fn(async () => new Response(null, { status: 405 }));
    const p = page({ fetch });
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(36_000);
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(console.warn).toHaveBeenCalledWith("[sync] SSE doorbell HTTP 405, falling back to polling for this session");
    expect(p.runCycle).toHaveBeenCalledTimes(3);
    p.triggers.stopSyncTriggers();
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(0);
    expect(fetch).toHaveBeenCalledTimes(2);
    p.triggers.stopSyncTriggers();
  });

  it("a failed or ended stream is reopened after 5 seconds", async () => {
    const fetch = vi
      .fn<typeof globalThis.fetch>()
      .mockRejectedValueOnce(new TypeError("Load failed"))
      .mockResolvedValueOnce(new Response("", { status: 200 }))
      .mockResolvedValue(new Response(null, { status: 404 }));
    const p = page({ fetch });
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(4_999);
    expect(fetch).toHaveBeenCalledTimes(1);
    expect(console.warn).toHaveBeenCalledWith("[sync] SSE doorbell error, will retry", expect.any(TypeError));
    await vi.advanceTimersByTimeAsync(1);
    expect(fetch).toHaveBeenCalledTimes(2);
    await vi.advanceTimersByTimeAsync(5_000);
    expect(fetch).toHaveBeenCalledTimes(3);
    await vi.advanceTimersByTimeAsync(20_000);
    expect(fetch).toHaveBeenCalledTimes(3);
    p.triggers.stopSyncTriggers();
  });

  it("a doorbell that opens again after it was down runs a cycle at once; its first opening does not", async () => {
    const streams = [openStream(), openStream()];
    const fetch = vi
      .fn<typeof globalThis.fetch>()
      .mockResolvedValueOnce(streams[0].response)
      .mockRejectedValueOnce(new TypeError("Could not connect to server"))
      .mockResolvedValueOnce(streams[1].response);
    const p = page({ fetch });
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(0);
    expect(p.triggers.doorbellLiveness()).toBeGreaterThan(0);
    expect(p.runCycle).not.toHaveBeenCalled();
    streams[0].end();
    await vi.advanceTimersByTimeAsync(5_000);
    expect(p.triggers.doorbellLiveness()).toBe(0);
    expect(p.runCycle).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(5_000);
    expect(fetch).toHaveBeenCalledTimes(3);
    expect(p.runCycle).toHaveBeenCalledTimes(1);
    expect(p.runCycle).toHaveBeenCalledWith(alice);
    streams[1].send(": keep-alive\n\n");
    await vi.advanceTimersByTimeAsync(0);
    expect(p.runCycle).toHaveBeenCalledTimes(1);
    p.triggers.stopSyncTriggers();
  });

  it("while offline the doorbell waits and opens once back online", async () => {
    const fetch = vi.fn(async () => new Response(null, { status: 404 }));
    const p = page({ fetch });
    p.state.online = false;
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(fetch).not.toHaveBeenCalled();
    p.state.online = true;
    await vi.advanceTimersByTimeAsync(5_000);
    expect(fetch).toHaveBeenCalledTimes(1);
    p.triggers.stopSyncTriggers();
  });

  it("a poll tick within 90 seconds of the doorbell's last chunk does nothing", async () => {
    const stream = openStream();
    const p = page({ fetch: async () => stream.response });
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    await vi.advanceTimersByTimeAsync(12_000);
    expect(p.runCycle).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(72_000);
    stream.send(": keep-alive\n\n");
    await vi.advanceTimersByTimeAsync(84_000);
    expect(p.runCycle).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(12_000);
    expect(p.runCycle).toHaveBeenCalledTimes(1);
    p.triggers.stopSyncTriggers();
  });

  it.each([
    ["hidden", { visible: false }, 0],
    ["offline", { online: false }, 0],
    ["visible and online", {}, 1],
  ])("regaining focus while %s", async (_name, state, cycles) => {
    const p = page({});
    Object.assign(p.state, state);
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    p.hooks.window.dispatchEvent(new Event("focus"));
    expect(p.runCycle).toHaveBeenCalledTimes(cycles);
    p.triggers.stopSyncTriggers();
    p.hooks.window.dispatchEvent(new Event("focus"));
    expect(p.runCycle).toHaveBeenCalledTimes(cycles);
  });

  it("coming back online and becoming visible sync at once", () => {
    const p = page({});
    p.triggers.setSyncUserName(alice);
    p.triggers.installSyncTriggers();
    p.hooks.window.dispatchEvent(new Event("online"));
    p.hooks.document.dispatchEvent(new Event("visibilitychange"));
    expect(p.runCycle).toHaveBeenCalledTimes(2);
    p.triggers.stopSyncTriggers();
  });

  it("scheduleSync runs one cycle after the last of a burst, for the user set then", async () => {
    const p = page({});
    p.triggers.scheduleSync();
    await vi.advanceTimersByTimeAsync(1_000);
    expect(p.runCycle).not.toHaveBeenCalled();
    p.triggers.setSyncUserName(alice);
    p.triggers.scheduleSync();
    await vi.advanceTimersByTimeAsync(500);
    p.triggers.schedulePush();
    await vi.advanceTimersByTimeAsync(799);
    expect(p.runCycle).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(p.runCycle).toHaveBeenCalledTimes(1);
  });

  it("a failed cycle is logged", async () => {
    const p = page({});
    p.runCycle.mockRejectedValueOnce(new Error("pull: down"));
    p.triggers.setSyncUserName(alice);
    p.triggers.scheduleSync(0);
    await vi.advanceTimersByTimeAsync(0);
    expect(console.error).toHaveBeenCalledWith("[sync] 同步循环失败", expect.any(Error));
  });

  it("manual sync needs local-first, a user and the network", async () => {
    const p = page({});
    expect(p.triggers.canManualSync()).toBe(false);
    expect(await p.triggers.awaitSyncCycle()).toBeNull();
    p.triggers.setSyncUserName(alice);
    p.runCycle.mockResolvedValueOnce({ pushed: 1 });
    expect(await p.triggers.awaitSyncCycle()).toEqual({ pushed: 1 });
    p.state.online = false;
    expect(p.triggers.canManualSync()).toBe(false);
  });

  describe("outside the shell", () => {
    it("scheduleSync does nothing and a ping asks for a list refresh", async () => {
      const p = page({}, false);
      p.triggers.setSyncUserName(alice);
      p.triggers.scheduleSync(0);
      await vi.advanceTimersByTimeAsync(10);
      expect(p.runCycle).not.toHaveBeenCalled();
      p.triggers.notifyServerChange();
      expect(p.invalidateLists).toHaveBeenCalledTimes(1);
    });

    it("a refresh within 3 seconds of the page's own write is postponed", async () => {
      const p = page({}, false);
      const end = p.triggers.beginSelfWrite();
      await vi.advanceTimersByTimeAsync(200);
      end();
      end();
      await vi.advanceTimersByTimeAsync(1_000);
      expect(p.triggers.requestListRefresh()).toBe("suppressed-self-write");
      expect(p.invalidateLists).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(2_000);
      expect(p.invalidateLists).toHaveBeenCalledTimes(1);
      expect(p.triggers.requestListRefresh()).toBe("throttled");
      await vi.advanceTimersByTimeAsync(1_500);
      expect(p.invalidateLists).toHaveBeenCalledTimes(2);
    });

    it("refreshListsNow waits out writes in flight and runs at most once a second", async () => {
      const p = page({}, false);
      const end = p.triggers.beginSelfWrite();
      expect(p.triggers.refreshListsNow()).toBe(false);
      end();
      await vi.advanceTimersByTimeAsync(3_000);
      expect(p.invalidateLists).toHaveBeenCalledTimes(1);
      expect(p.triggers.refreshListsNow()).toBe(false);
      await vi.advanceTimersByTimeAsync(1_000);
      expect(p.triggers.refreshListsNow()).toBe(true);
      p.state.visible = false;
      expect(p.triggers.requestListRefresh()).toBe("skipped-hidden");
    });

    it("polls every 60 seconds", async () => {
      const p = page({}, false);
      p.triggers.installSyncTriggers();
      await vi.advanceTimersByTimeAsync(59_999);
      expect(p.invalidateLists).not.toHaveBeenCalled();
      await vi.advanceTimersByTimeAsync(1);
      expect(p.invalidateLists).toHaveBeenCalledTimes(1);
      p.triggers.stopSyncTriggers();
    });
  });
});
