import { afterEach, expect, it, vi } from "vitest";
import { openWriteChannel, type WriteChannel } from "./write-channel";

const open: WriteChannel[] = [];
afterEach(() => open.splice(0).forEach((c) => c.close()));

it("a write announced in one window reaches every other window, not its own", async () => {
  const [writer, main, note] = [vi.fn(), vi.fn(), vi.fn()];
  open.push(...[writer, main, note].map((window) => openWriteChannel(window)));
  open[0]!.announce();
  await vi.waitFor(() => expect([main, note].map((f) => f.mock.calls.length)).toEqual([1, 1]));
  expect(writer).not.toHaveBeenCalled();
});
