// The image clipboard: true only when the web view has one and takes the picture.
import { afterEach, describe, expect, it, vi } from "vitest";
import { copyImageToClipboard } from "./clipboard-image";

afterEach(() => vi.unstubAllGlobals());

/** A clipboard item class that takes the given types. */
const itemsOf = (...types: string[]) =>
  class {
    static supports = (type: string): boolean => types.includes(type);
    constructor(readonly items: Record<string, Promise<Blob>>) {}
  };
type Item = InstanceType<ReturnType<typeof itemsOf>>;

describe("copyImageToClipboard", () => {
  const png = Promise.resolve(new Blob(["png"], { type: "image/png" }));
  const taken = async () => undefined;
  const refused = async () => Promise.reject(new Error("NotAllowedError"));
  it.each<[string, unknown, () => Promise<void>, boolean]>([
    ["no clipboard items", undefined, taken, false],
    ["no PNG items", itemsOf("text/plain"), taken, false],
    ["the write is refused", itemsOf("image/png"), refused, false],
    ["the write succeeds", itemsOf("image/png"), taken, true],
  ])("%s", async (_, itemClass, write, copied) => {
    const writes: Item[][] = [];
    vi.stubGlobal("ClipboardItem", itemClass);
    vi.stubGlobal("navigator", { clipboard: { write: (items: Item[]) => (writes.push(items), write()) } });
    expect(await copyImageToClipboard(png)).toBe(copied);
    // The item carries the picture's promise itself, so the write can start before it is drawn.
    if (copied) expect(writes[0][0].items["image/png"]).toBe(png);
  });
});
