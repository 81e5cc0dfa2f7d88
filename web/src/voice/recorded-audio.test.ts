import { describe, expect, it } from "vitest";
import { extensionForMimeType, recordingFileName } from "./recorded-audio";

describe("recording file names", () => {
  it.each([
    ["audio/mp4", "m4a"],
    ["audio/x-m4a", "m4a"],
    ["audio/ogg;codecs=opus", "ogg"],
    ["audio/wav", "wav"],
    ["audio/mpeg", "mp3"],
    ["audio/webm;codecs=opus", "webm"],
    ["audio/flac", "webm"],
    ["", "webm"],
  ])("%j gives the extension %s", (type, extension) => {
    expect(extensionForMimeType(type)).toBe(extension);
  });

  it("names the file by the stop time with ':' and '.' as '-'", () => {
    expect(recordingFileName(new Date("2026-12-16T17:03:44.125Z"), "audio/wav")).toBe("voice-2026-12-16T17-03-44-125Z.wav");
  });
});
