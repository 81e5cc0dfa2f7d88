import { describe, expect, it } from "vitest";
import { downsampleTo16k, encodePcm16, encodeWav, wavBytes } from "./pcm";

describe("downsampleTo16k", () => {
  it.each([
    [[0.5, 0.25, -1], 16_000, [0.5, 0.25, -1]],
    [[0, 1, 2, 3, 4, 5], 48_000, [0, 3]],
    [[0, 1, 2, 3, 4, 5, 6], 32_000, [0, 2, 4]],
    [[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10], 44_100, [0, 2, 5]],
    [[0, 1], 48_000, []],
  ])("%j at %i Hz gives %j", (input, rate, expected) => {
    expect([...downsampleTo16k(new Float32Array(input), rate)]).toEqual(expected);
  });
});

describe("PCM16 and WAV", () => {
  it("clamps and rounds samples by their sign", () => {
    const bytes = encodePcm16(new Float32Array([0, 1, -1, 2, -2, 0.5, -0.5]));
    const values = [...new Int16Array(bytes.buffer)];
    expect(values).toEqual([0, 32767, -32768, 32767, -32768, 16384, -16384]);
  });

  it("writes the 44-byte header before the samples", () => {
    const bytes = wavBytes(new Float32Array([0.5, -0.5, 0]), 16_000);
    const view = new DataView(bytes.buffer);
    const text = (at: number) => String.fromCharCode(...bytes.subarray(at, at + 4));
    expect(bytes.length).toBe(44 + 6);
    expect([text(0), view.getUint32(4, true), text(8), text(12), view.getUint32(16, true)]).toEqual(["RIFF", 42, "WAVE", "fmt ", 16]);
    expect([view.getUint16(20, true), view.getUint16(22, true), view.getUint32(24, true), view.getUint32(28, true)]).toEqual([
      1, 1, 16_000, 32_000,
    ]);
    expect([view.getUint16(32, true), view.getUint16(34, true), text(36), view.getUint32(40, true)]).toEqual([2, 16, "data", 6]);
    expect([view.getInt16(44, true), view.getInt16(46, true), view.getInt16(48, true)]).toEqual([16384, -16384, 0]);
  });

  it("types the blob audio/wav", () => {
    expect(encodeWav(new Float32Array(0), 16_000).type).toBe("audio/wav");
  });
});
