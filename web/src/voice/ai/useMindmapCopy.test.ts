// What Copy does with the mind map's picture: the clipboard when it takes it, else a download of
// "mindmap.png", else nothing but the failure.
import { describe, expect, it, vi } from "vitest";
import { copyOrDownload } from "./useMindmapCopy";

const picture = new Blob(["png"], { type: "image/png" });
const drawn = () => Promise.resolve(picture);
const notDrawn = () => Promise.reject(new Error("canvas unavailable"));

describe("copyOrDownload", () => {
  it.each([
    ["the clipboard takes the picture", true, drawn, false, "copied", null],
    ["the clipboard refuses: the picture is downloaded", false, drawn, false, "downloaded", "mindmap.png"],
    ["the picture cannot be drawn", false, notDrawn, false, "failed", null],
    ["the download fails too", false, drawn, true, "failed", null],
  ] as const)("%s", async (_, copies, draw, downloadThrows, outcome, saved) => {
    const png = draw();
    const copy = vi.fn(async () => copies);
    let savedAs: string | null = null;
    const download = (blob: Blob, name: string) => {
      if (downloadThrows) throw new Error("no download");
      expect(blob).toBe(picture);
      savedAs = name;
    };
    expect(await copyOrDownload(png, copy, download)).toBe(outcome);
    expect(copy).toHaveBeenCalledWith(png);
    expect(savedAs).toBe(saved);
  });
});
