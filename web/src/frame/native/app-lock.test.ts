// @vitest-environment jsdom
import { afterEach, expect, it } from "vitest";
import { installFakeShell, type FakeShell } from "../testing/fake-shell";
import { appLockLoad, appLockSave } from "./app-lock";

let shell: FakeShell;
afterEach(() => shell.remove());

it.each([
  [null, null],
  [[], null],
  [[123, 34, 125], Uint8Array.from([123, 34, 125])],
])("app_lock_load answering %j reads as %j", async (answer, expected) => {
  shell = installFakeShell({ answers: { app_lock_load: answer } });
  expect(await appLockLoad()).toEqual(expected);
});

it.each([
  ["a text", "app_lock_load: unexpected payload"],
  [{ 0: 1 }, "app_lock_load: unexpected payload"],
  [[256], "app_lock_load: invalid byte sequence"],
  [[1.5], "app_lock_load: invalid byte sequence"],
  [["1"], "app_lock_load: invalid byte sequence"],
])("app_lock_load answering %j fails with %s", async (answer, text) => {
  shell = installFakeShell({ answers: { app_lock_load: answer } });
  await expect(appLockLoad()).rejects.toThrow(text);
});

it("app_lock_save sends the bytes as an array of integers", async () => {
  shell = installFakeShell({ answers: { app_lock_save: null } });
  await appLockSave(new TextEncoder().encode("{}"));
  expect(shell.calls).toEqual([{ cmd: "app_lock_save", args: { bytes: [123, 125] } }]);
});
