import { afterEach, describe, expect, it, vi } from "vitest";
import { configureLocalMirror, localEnv, resetLocalMirror } from "../local/environment";
import { EMPTY_CYCLE } from "./engine";
import * as sync from "./index";

afterEach(() => {
  resetLocalMirror();
  vi.useRealTimers();
});

describe("the page's synchronisation", () => {
  it("lets the mirror's writes ask for a debounced cycle of the sync user and count as the page's own", async () => {
    vi.useFakeTimers();
    configureLocalMirror({ inShell: () => true });
    sync.connectLocalMirror();
    const env = localEnv();
    const cycle = vi.spyOn(sync.engine, "runSyncCycle").mockResolvedValue(EMPTY_CYCLE);
    expect(await env.selfWrite(async () => 7)).toBe(7);
    expect(sync.requestListRefresh()).toBe("suppressed-self-write");
    sync.setSyncUserName("users/1");
    env.scheduleSync();
    env.scheduleSync();
    await vi.advanceTimersByTimeAsync(799);
    expect(cycle).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(cycle).toHaveBeenCalledWith("users/1");
    sync.setSyncUserName("");
  });
});
