// @vitest-environment jsdom
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { beforeEach, describe, expect, it } from "vitest";
import { composerFileKeeper, flushPendingDrafts } from "./composer-files";
import { loadPendingRecordings } from "./pending-recordings-store";

const KEY = "users/alice|home-memo-editor|new";
const wav = (name: string) => new File([new Uint8Array(16)], name, { type: "audio/wav" });
const storedNames = async () => (await loadPendingRecordings(KEY)).map((f) => f.name);

beforeEach(() => {
  globalThis.indexedDB = new IDBFactory();
});

describe("the composer's kept files", () => {
  it("keeps the latest files after the pause and drops them when the list empties", async () => {
    composerFileKeeper.keep(KEY, [{ file: wav("a.wav") }]);
    composerFileKeeper.keep(KEY, [{ file: wav("a.wav") }, { file: wav("b.wav"), pendingTranscript: true }]);
    expect(await storedNames()).toEqual([]);
    await expect.poll(storedNames).toEqual(["a.wav", "b.wav"]);
    const [restoredA, restoredB] = await composerFileKeeper.load(KEY);
    expect([restoredA?.pendingTranscript, restoredB?.pendingTranscript]).toEqual([undefined, true]);
    expect([restoredB?.file.name, restoredB?.file.type]).toEqual(["b.wav", "audio/wav"]);
    composerFileKeeper.keep(KEY, []);
    await expect.poll(storedNames).toEqual([]);
  });

  it("writes a waiting save at once when the page is hidden", async () => {
    composerFileKeeper.keep(KEY, [{ file: wav("now.wav"), voiceTranscript: "said" }]);
    Object.defineProperty(document, "visibilityState", { configurable: true, value: "hidden" });
    document.dispatchEvent(new Event("visibilitychange"));
    await flushPendingDrafts();
    expect(await composerFileKeeper.load(KEY)).toMatchObject([{ voiceTranscript: "said" }]);
  });

  it("a cancel drops the waiting save and the record", async () => {
    composerFileKeeper.keep(KEY, [{ file: wav("kept.wav") }]);
    await flushPendingDrafts();
    composerFileKeeper.keep(KEY, [{ file: wav("late.wav") }]);
    composerFileKeeper.cancel(KEY);
    // The cancelled save no longer waits: a flush has nothing left to write.
    await flushPendingDrafts();
    expect(await storedNames()).toEqual([]);
  });
});
