import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { configureAttachmentPipeline, resetAttachmentPipeline } from "./pipeline-deps";
import { deferTranscription } from "./voice-steps";

let requests: { at: number; body: unknown }[];

/** A service whose deferred-transcription address answers `statuses` in turn, then 200. */
function answering(statuses: number[]) {
  const start = Date.now();
  requests = [];
  configureAttachmentPipeline({
    baseUrl: "http://service.test",
    authHeaders: () => ({ Authorization: "Bearer t" }),
    fetch: async (url, init) => {
      expect(url).toBe("http://service.test/api/v1/ai/transcribe/defer");
      expect(init?.headers).toMatchObject({ Authorization: "Bearer t" });
      requests.push({ at: Date.now() - start, body: JSON.parse(String(init?.body)) });
      return new Response(null, { status: statuses.shift() ?? 200 });
    },
  });
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  resetAttachmentPipeline();
});

describe("deferTranscription", () => {
  it.each([
    ["answered at once", [], [0]],
    ["refused once", [503], [0, 1000]],
    ["refused three times", [503, 503, 500], [0, 1000, 4000, 13000]],
    ["refused every time", [503, 503, 503, 503, 503], [0, 1000, 4000, 13000]],
  ])("%s: requests at %j ms and no more", async (_, statuses, times) => {
    answering(statuses);
    await deferTranscription("attachments/rec");
    // The caller is not held up by the retries.
    expect(requests.map((r) => r.at)).toEqual([0]);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(requests.map((r) => r.at)).toEqual(times);
    expect(requests.every((r) => JSON.stringify(r.body) === '{"attachment":"attachments/rec"}')).toBe(true);
  });

  it("waits the whole second before the first retry", async () => {
    answering([503, 503]);
    await deferTranscription("attachments/rec");
    await vi.advanceTimersByTimeAsync(999);
    expect(requests).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(requests).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(2999);
    expect(requests).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(requests).toHaveLength(3);
  });
});
