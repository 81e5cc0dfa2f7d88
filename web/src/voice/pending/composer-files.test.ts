// @vitest-environment jsdom
import "fake-indexeddb/auto";
import { IDBFactory } from "fake-indexeddb";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { setInterfaceLanguage } from "../../kit/i18n";
import { currentToasts, dismissToast } from "../../kit/toast-store";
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

describe("files brought back while offline", () => {
  const BACK = "Back online — your recording is ready to send";
  const shown = () => currentToasts().filter((toast) => toast.text === BACK).length;
  const setOnline = (online: boolean) => vi.spyOn(navigator, "onLine", "get").mockReturnValue(online);
  beforeEach(() => setInterfaceLanguage("en"));
  afterEach(() => {
    vi.restoreAllMocks();
    for (const toast of currentToasts()) dismissToast(toast.id);
  });

  it.each([
    ["restored offline and still there when the network returns", false, false, 1],
    ["restored offline but sent or dropped before the network returns", false, true, 0],
    ["restored online", true, false, 0],
  ])("are announced once when %s", async (_, onlineAtRestore, dropped, toasts) => {
    composerFileKeeper.keep(KEY, [{ file: wav("a.wav"), pendingTranscript: true }]);
    await flushPendingDrafts();
    setOnline(onlineAtRestore);
    await composerFileKeeper.load(KEY);
    if (dropped) composerFileKeeper.cancel(KEY);
    setOnline(true);
    window.dispatchEvent(new Event("online"));
    window.dispatchEvent(new Event("online"));
    expect(shown()).toBe(toasts);
  });
});
