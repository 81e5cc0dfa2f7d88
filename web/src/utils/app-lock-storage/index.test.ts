// @vitest-environment jsdom
import { IDBFactory } from "fake-indexeddb";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "../../frame/testing/fake-shell";
import { clearBlob, loadBlob, saveBlob } from ".";

describe("outside the shell: IndexedDB", () => {
  beforeEach(() => {
    globalThis.indexedDB = new IDBFactory();
  });

  it("keeps one record that save replaces and clear deletes", async () => {
    expect(await loadBlob()).toBeNull();
    await saveBlob('{"v":2}');
    await saveBlob('{"v":2,"x":1}');
    expect(await loadBlob()).toBe('{"v":2,"x":1}');
    await clearBlob();
    expect(await loadBlob()).toBeNull();
  });

  it("an open that fails rejects with the database's error", async () => {
    const real = globalThis.indexedDB;
    globalThis.indexedDB = {
      open() {
        const request = { error: null } as unknown as IDBOpenDBRequest;
        setTimeout(() => request.onerror?.(new Event("error")));
        return request;
      },
    } as unknown as IDBFactory;
    await expect(loadBlob()).rejects.toThrow("IndexedDB open failed");
    globalThis.indexedDB = real;
  });
});

describe("inside the shell: the native credential file", () => {
  let shell: FakeShell;
  let stored: number[] | null = null;
  beforeEach(() => {
    stored = null;
    shell = installFakeShell({
      answers: {
        app_lock_load: () => stored,
        app_lock_save: (args: Record<string, unknown>) => void (stored = args.bytes as number[]),
        app_lock_clear: () => void (stored = null),
      },
    });
  });
  afterEach(() => shell.remove());

  it("carries the text as its UTF-8 bytes", async () => {
    await saveBlob('{"ü":1}');
    expect(shell.calls[0]).toEqual({ cmd: "app_lock_save", args: { bytes: [...new TextEncoder().encode('{"ü":1}')] } });
    expect(await loadBlob()).toBe('{"ü":1}');
    await clearBlob();
    expect(await loadBlob()).toBeNull();
  });

  it("an empty byte array reads as no blob", async () => {
    stored = [];
    expect(await loadBlob()).toBeNull();
  });
});
