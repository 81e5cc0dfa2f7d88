import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import {
  clearPendingRecordingSegments,
  loadPendingRecordings,
  loadPendingRecordingSegments,
  PENDING_MAX_AGE_MS,
  savePendingRecordings,
  savePendingRecordingSegment,
  segmentKey,
  writePendingMarks,
  type PendingFile,
} from "./pending-recordings-store";

const MiB = 1024 * 1024;
const file = (name: string, bytes = 8, extra: Partial<PendingFile> = {}): PendingFile => ({
  name,
  type: "audio/wav",
  blob: new Blob([new Uint8Array(bytes)], { type: "audio/wav" }),
  ...extra,
});
const names = (files: readonly PendingFile[]) => files.map((f) => f.name);

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
  vi.useFakeTimers({ toFake: ["Date"] });
  vi.setSystemTime(1_800_000_000_000);
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("pending recordings", () => {
  it.each([
    ["exactly seven days old is kept", PENDING_MAX_AGE_MS, ["a.wav"]],
    ["seven days and 1 ms old is gone", PENDING_MAX_AGE_MS + 1, []],
  ])("a record %s", async (_, age, expected) => {
    await savePendingRecordings("owner", [file("a.wav")]);
    vi.setSystemTime(Date.now() + age);
    expect(names(await loadPendingRecordings("owner"))).toEqual(expected);
    vi.setSystemTime(Date.now() - age);
    expect(names(await loadPendingRecordings("owner"))).toEqual(expected);
  });

  it("gives two segments of the same millisecond stamps one apart, loaded in the order written", async () => {
    const owner = "quilvane.dictation-draft.v1";
    expect(segmentKey("k", 5)).not.toEqual(segmentKey("k", 5));
    await savePendingRecordings(owner, [file("own.wav")]);
    await Promise.all([savePendingRecordingSegment(owner, file("one.wav")), savePendingRecordingSegment(owner, file("two.wav"))]);
    await savePendingRecordingSegment("other", file("foreign.wav"));
    expect(names(await loadPendingRecordingSegments(owner))).toEqual(["own.wav", "one.wav", "two.wav"]);
    await clearPendingRecordingSegments(owner);
    expect(await loadPendingRecordingSegments(owner)).toEqual([]);
    expect(names(await loadPendingRecordingSegments("other"))).toEqual(["foreign.wav"]);
  });

  it("flags and clears pending transcripts by position across the owner's record and its segments", async () => {
    const owner = "cap";
    await savePendingRecordings(owner, [file("own.wav")]);
    await savePendingRecordingSegment(owner, file("s1.wav"));
    await savePendingRecordingSegment(owner, file("s2.wav"));
    await writePendingMarks(owner, 1, undefined, true);
    expect((await loadPendingRecordingSegments(owner)).map((f) => f.pendingTranscript ?? false)).toEqual([false, true, true]);
    await writePendingMarks(owner, 1, 2, false);
    const after = await loadPendingRecordingSegments(owner);
    expect(after.map((f) => "pendingTranscript" in f)).toEqual([false, false, true]);
    expect(await after[1]!.blob.arrayBuffer()).toHaveProperty("byteLength", 8);
  });

  it("keeps an owner's recording above the cap with a warning and evicts other owners oldest first", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    await savePendingRecordings("old", [file("old.wav", 10 * MiB)]);
    vi.setSystemTime(Date.now() + 1000);
    await savePendingRecordings("newer", [file("newer.wav", 10 * MiB)]);
    vi.setSystemTime(Date.now() + 1000);
    await savePendingRecordingSegment("big", file("big.wav", 60 * MiB));
    expect(warn).toHaveBeenCalledWith("pendingRecordingStore: 单条录音已超过 50MB 上限,仍保留");
    expect(names(await loadPendingRecordingSegments("big"))).toEqual(["big.wav"]);
    expect(await loadPendingRecordings("old")).toEqual([]);
    expect(await loadPendingRecordings("newer")).toEqual([]);
    await clearPendingRecordingSegments("big");
    await savePendingRecordings("a", [file("a.wav", 30 * MiB)]);
    vi.setSystemTime(Date.now() + 1000);
    await savePendingRecordings("b", [file("b.wav", 30 * MiB)]);
    expect(names(await loadPendingRecordings("a"))).toEqual([]);
    expect(names(await loadPendingRecordings("b"))).toEqual(["b.wav"]);
  });

  it("logs and yields nothing without IndexedDB", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    // @ts-expect-error: the page has no IndexedDB
    delete globalThis.indexedDB;
    await savePendingRecordingSegment("k", file("a.wav"));
    expect(await loadPendingRecordingSegments("k")).toEqual([]);
    expect(warn.mock.calls.map((c) => [c[0], (c[1] as Error).message])).toEqual([
      ["savePendingRecordingSegment failed", "indexedDB unavailable"],
      ["loadPendingRecordingSegments failed", "indexedDB unavailable"],
    ]);
  });
});
