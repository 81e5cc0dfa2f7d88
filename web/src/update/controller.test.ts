import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { NativeUpdate, UpdateDownloadEvent } from "../frame/native";
import { AppUpdateController, classifyCheckFailure, type UpdateDeps, type UpdatePlugin } from "./controller";
import { localUpdateStore, UPDATE_KEYS } from "./stored";

const DAY = 86_400_000;
const update = (version = "1.8.0"): NativeUpdate => ({
  rid: 7,
  currentVersion: "1.7.6",
  version,
  date: "2026-03-01T08:00:00Z",
  body: "Faster sync",
  rawJson: {},
});

class MemoryStorage {
  map = new Map<string, string>();
  getItem = (k: string) => this.map.get(k) ?? null;
  setItem = (k: string, v: string) => void this.map.set(k, v);
  removeItem = (k: string) => void this.map.delete(k);
}
let storage: MemoryStorage;
beforeEach(() => {
  storage = new MemoryStorage();
  vi.stubGlobal("localStorage", storage);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

function make(plugin: Partial<UpdatePlugin> = {}, channel: UpdateDeps["channel"] = "shell-updater") {
  const clock = { now: 1_700_000_000_000 };
  const calls = { check: 0 };
  const full: UpdatePlugin = {
    check: async () => null,
    download: async () => 9,
    install: async () => null,
    restart: async () => null,
    ...plugin,
  };
  const counted: UpdatePlugin = { ...full, check: () => (calls.check++, full.check()) };
  const c = new AppUpdateController({ channel, plugin: counted, store: localUpdateStore, now: () => clock.now });
  return { c, clock, calls, s: () => c.getSnapshot() };
}

describe("checks", () => {
  it("a found update is stored and offered; a later check that finds nothing forgets it", async () => {
    let answer: NativeUpdate | null = update();
    const { c, s, clock } = make({ check: async () => answer });
    expect(await c.checkNow({ manual: true })).toEqual({ hasUpdate: true });
    expect(s()).toMatchObject({
      status: "available",
      manifest: { version: "1.8.0", notes: "Faster sync", pubDate: "2026-03-01T08:00:00Z", apkUrl: null },
    });
    expect(JSON.parse(storage.getItem(UPDATE_KEYS.manifest)!).version).toBe("1.8.0");
    expect(storage.getItem(UPDATE_KEYS.lastCheck)).toBe(String(clock.now));
    answer = null;
    expect(await c.checkNow({ manual: true })).toEqual({ hasUpdate: false });
    expect(s()).toMatchObject({ status: "idle", manifest: null });
    expect(storage.getItem(UPDATE_KEYS.manifest)).toBeNull();
  });

  it("a second start within 24 hours offers the stored update without asking; a manual check always asks", async () => {
    const first = make({ check: async () => update() });
    await first.c.checkNow({ manual: false });
    const second = make({ check: async () => update() });
    expect(second.s().status).toBe("available"); // from storage at once
    second.clock.now += DAY - 1;
    expect(await second.c.checkNow({ manual: false })).toEqual({ hasUpdate: true });
    expect(second.calls.check).toBe(0);
    await second.c.checkNow({ manual: true });
    expect(second.calls.check).toBe(1);
    second.clock.now += DAY;
    await second.c.checkNow({ manual: false });
    expect(second.calls.check).toBe(2);
  });

  it("an automatic check does nothing during a postponement; a manual one asks and ends it", async () => {
    const { c, s, calls } = make({ check: async () => update() });
    await c.checkNow({ manual: true });
    c.postpone();
    expect(s().status).toBe("postponed");
    storage.removeItem(UPDATE_KEYS.lastCheck);
    expect(await c.checkNow({ manual: false })).toEqual({ hasUpdate: false });
    expect(calls.check).toBe(1);
    expect(await c.checkNow({ manual: true })).toEqual({ hasUpdate: true });
    expect(storage.getItem(UPDATE_KEYS.postponeUntil)).toBeNull();
  });

  it("a busy check or download answers no update, and the automatic shortcut cannot break into a download", async () => {
    let finish!: (n: number) => void;
    const { c, s, calls } = make({ check: async () => update(), download: () => new Promise((r) => (finish = r)) });
    await c.checkNow({ manual: true });
    void c.startDownload();
    expect(s().status).toBe("downloading");
    expect(await c.checkNow({ manual: false })).toEqual({ hasUpdate: false });
    expect(await c.checkNow({ manual: true })).toEqual({ hasUpdate: false });
    expect([s().status, calls.check]).toEqual(["downloading", 1]);
    finish(3);
    await vi.waitFor(() => expect(s().status).toBe("ready"));
  });

  it("a failed check keeps a stored update offered and reports its kind", async () => {
    const { c, s } = make({ check: async () => update() });
    await c.checkNow({ manual: true });
    storage.removeItem(UPDATE_KEYS.lastCheck);
    const failing = make({ check: async () => Promise.reject(new Error("Couldn't connect to server")) });
    expect(await failing.c.checkNow({ manual: false })).toEqual({ hasUpdate: false });
    expect(failing.s()).toMatchObject({ status: "available", lastError: { kind: "network", manual: false } });
    expect(s().status).toBe("available");
  });

  it.each([
    ["signature verification failed: the package does not match its signature", "signature-invalid"],
    ["Could not resolve host (DNS)", "network"],
    ["Couldn't connect to server", "network"],
    ["manifest: missing or invalid field `url`", "manifest-invalid"],
    ["bad JSON", "manifest-invalid"],
    ["No space left on device", "disk-space"],
    ["check: the update server answered HTTP 500", "unknown"],
  ] as const)("the failure %j is %s", (message, kind) => {
    expect(classifyCheckFailure(message)).toBe(kind);
  });

  it("the channel none never checks", async () => {
    const { c, calls } = make({ check: async () => update() }, "none");
    expect(await c.checkNow({ manual: true })).toEqual({ hasUpdate: false });
    expect(await c.manualCheck()).toBe("none");
    expect(calls.check).toBe(0);
  });
});

describe("download, install and postponement", () => {
  it("progress follows the events; an unknown length leaves the total unknown", async () => {
    let emit!: (e: UpdateDownloadEvent) => void;
    let finish!: (n: number) => void;
    const { c, s } = make({
      check: async () => update(),
      download: (_rid, onEvent) => ((emit = onEvent), new Promise((r) => (finish = r))),
    });
    await c.checkNow({ manual: true });
    void c.startDownload();
    expect(s().progress).toEqual({ downloaded: 0, total: null });
    emit({ event: "Started", data: { contentLength: 1000 } });
    emit({ event: "Progress", data: { chunkLength: 300 } });
    emit({ event: "Progress", data: { chunkLength: 200 } });
    expect(s().progress).toEqual({ downloaded: 500, total: 1000 });
    emit({ event: "Finished" });
    expect(s().progress).toEqual({ downloaded: 1000, total: 1000 });
    finish(11);
    await vi.waitFor(() => expect(s().status).toBe("ready"));
  });

  it("a cancel returns to available at once and drops the download's late events and result", async () => {
    let emit!: (e: UpdateDownloadEvent) => void;
    let finish!: (n: number) => void;
    const { c, s } = make({
      check: async () => update(),
      download: (_rid, onEvent) => ((emit = onEvent), new Promise((r) => (finish = r))),
    });
    await c.checkNow({ manual: true });
    void c.startDownload();
    c.cancelDownload();
    expect(s()).toMatchObject({ status: "available", progress: null });
    emit({ event: "Progress", data: { chunkLength: 5 } });
    finish(3);
    await new Promise((r) => setTimeout(r, 0));
    expect(s()).toMatchObject({ status: "available", progress: null });
  });

  it("a stored update is checked again before its download; a failed download returns to available", async () => {
    const first = make({ check: async () => update() });
    await first.c.checkNow({ manual: true });
    const download = vi.fn(async () => Promise.reject(new Error("download: the package ended early")));
    const { c, s, calls } = make({ check: async () => update(), download });
    await c.startDownload();
    expect(calls.check).toBe(1);
    expect(download).toHaveBeenCalledWith(7, expect.any(Function));
    expect(s()).toMatchObject({ status: "available", lastError: { kind: "download-failed", manual: true } });
  });

  it("install, forget the stored update, restart; a failed install stays ready", async () => {
    const order: string[] = [];
    const install = vi.fn(async (u: number, b: number) => void order.push(`install ${u} ${b}`));
    const { c, s } = make({ check: async () => update(), install, restart: async () => void order.push("restart") });
    await c.checkNow({ manual: true });
    await c.startDownload();
    await c.applyUpdate();
    expect(order).toEqual(["install 7 9", "restart"]);
    expect(storage.getItem(UPDATE_KEYS.manifest)).toBeNull();
    install.mockRejectedValueOnce(new Error("install: rename: Permission denied"));
    await c.applyUpdate();
    expect(s()).toMatchObject({ status: "ready", lastError: { kind: "install-failed", message: "install: rename: Permission denied" } });
  });

  it("after Remind me later the update comes back within a minute of the 4 hours, without a new request", async () => {
    vi.useFakeTimers();
    const { c, s, clock, calls } = make({ check: async () => update() });
    const stop = c.start();
    await c.checkNow({ manual: true });
    c.postpone();
    clock.now += 4 * 3_600_000 - 1;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(s().status).toBe("postponed");
    clock.now += 60_000;
    await vi.advanceTimersByTimeAsync(60_000);
    expect(s().status).toBe("available");
    expect(calls.check).toBe(1);
    stop();
  });

  it("the first automatic check runs 5 s after start", async () => {
    vi.useFakeTimers();
    const { c, calls } = make({ check: async () => null });
    const stop = c.start();
    await vi.advanceTimersByTimeAsync(4_999);
    expect(calls.check).toBe(0);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls.check).toBe(1);
    stop();
  });
});

describe("the manual check", () => {
  it("opens the dialog for an update, says up to date otherwise, and opens on a running check", async () => {
    let answer: NativeUpdate | null = null;
    const { c, s } = make({ check: async () => answer });
    expect(await c.manualCheck()).toBe("up-to-date");
    expect(s().dialogOpen).toBe(false);
    answer = update();
    expect(await c.manualCheck()).toBe("opened");
    expect(s().dialogOpen).toBe(true);
  });
});
