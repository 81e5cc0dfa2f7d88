// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { flushEditors } from "../../frame/platform";
import { DRAFT_SAVE_DELAY_MS, draftStore } from "./draft-store";

const stored = (key: string) => localStorage.getItem(`quilvane.memo-draft:${key}`);

beforeEach(() => {
  vi.useFakeTimers();
  localStorage.clear();
});
afterEach(() => {
  draftStore.flush();
  vi.useRealTimers();
});

describe("draft store", () => {
  const key = draftStore.key("users/1", "home-memo-editor", undefined);

  it("keys drafts by user, parent or place, and memo", () => {
    expect(key).toBe("users/1|home-memo-editor|new");
    expect(draftStore.key(undefined, undefined, "rarid/a")).toBe("guest|root|rarid/a");
    expect(draftStore.key("users/1", "rarid/p", "rarid/a")).not.toBe(draftStore.key("users/2", "rarid/p", "rarid/a"));
  });

  it("writes once after the delay, the last text of a burst", () => {
    draftStore.save(key, "a");
    draftStore.save(key, "ab");
    vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS - 1);
    expect(stored(key)).toBeNull();
    vi.advanceTimersByTime(1);
    expect(JSON.parse(stored(key)!).content).toBe("ab");
  });

  it("the exit flush writes a waiting draft at once", async () => {
    draftStore.save(key, "typed just before quit");
    await flushEditors(800);
    expect(draftStore.load(key)?.content).toBe("typed just before quit");
  });

  it("a hidden or closed page writes a waiting draft at once", () => {
    draftStore.save(key, "reload");
    window.dispatchEvent(new Event("pagehide"));
    expect(JSON.parse(stored(key)!).content).toBe("reload");
  });

  it.each([
    ["a blank new memo keeps no draft", "  \n", {}, null],
    ["a blank edit of an existing memo is a real draft", "", { blankExisting: true, baseContent: "old" }, ""],
    ["a text equal to the memo's is no draft", "old", { blankExisting: true, baseContent: "old" }, null],
    ["an edit keeps its base text", "new", { blankExisting: true, baseContent: "old" }, "new"],
  ])("%s", (_name, content, options, expected) => {
    localStorage.setItem(`quilvane.memo-draft:${key}`, JSON.stringify({ content: "earlier", savedAt: 1 }));
    draftStore.save(key, content, options);
    draftStore.flush();
    expect(draftStore.load(key)?.content ?? null).toBe(expected);
    if (expected === "new") expect(draftStore.load(key)?.baseContent).toBe("old");
  });

  it("load sees a save that is still waiting", () => {
    draftStore.save(key, "waiting");
    expect(draftStore.load(key)?.content).toBe("waiting");
  });

  it("an unreadable stored value reads as no draft", () => {
    localStorage.setItem(`quilvane.memo-draft:${key}`, "{not json");
    expect(draftStore.load(key)).toBeUndefined();
    localStorage.setItem(`quilvane.memo-draft:${key}`, JSON.stringify({ content: 5 }));
    expect(draftStore.load(key)).toBeUndefined();
  });

  it("clearIfUnchanged drops the draft only when nothing was typed after the saved version", () => {
    const saved = draftStore.save(key, "sent");
    draftStore.save(key, "sent, then more");
    expect(draftStore.clearIfUnchanged(key, saved)).toBe(false);
    draftStore.flush();
    expect(draftStore.load(key)?.content).toBe("sent, then more");
    const last = draftStore.version(key);
    expect(draftStore.clearIfUnchanged(key, last)).toBe(true);
    vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS);
    expect(draftStore.load(key)).toBeUndefined();
  });

  it("clear cancels a waiting save", () => {
    draftStore.save(key, "gone");
    draftStore.clear(key);
    vi.advanceTimersByTime(DRAFT_SAVE_DELAY_MS);
    expect(stored(key)).toBeNull();
  });
});
