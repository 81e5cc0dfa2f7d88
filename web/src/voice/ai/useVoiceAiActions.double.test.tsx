// @vitest-environment jsdom
// Summary and mind map against the service double: a voice memo asks the voice endpoints and keeps
// the answer in its cache line; a clipped article asks the clip calls instead, and its cached
// result counts only while the fingerprint matches.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, renderHook } from "@testing-library/react";
import type { ReactNode } from "react";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { aliceTransport } from "./transport.test-support";
import { requestClipMindmap, requestClipSummary } from "../../clipping";
import { createServiceClients, createServiceTransport, type ServiceClients } from "../../frame/service/api";
import { createAppQueryClient } from "../../frame/state";
import { t } from "../../kit";
import type { Memo } from "../../notes";
import { contentFingerprint, readVoiceAiCache, writeVoiceAiCache } from "./cache";
import { clipOptionOf } from "./clip-option";
import type { VoiceAiTransport } from "./request";
import { useVoiceAiActions, type VoiceAiOptions } from "./useVoiceAiActions";

let service: ServiceHandle;
let transport: VoiceAiTransport;
let clients: ServiceClients;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  transport = await aliceTransport(service);
  clients = createServiceClients(
    createServiceTransport({
      baseUrl: service.url,
      fetch: globalThis.fetch,
      interceptors: [
        (next) => (req) => {
          for (const [name, value] of Object.entries(transport.authHeaders())) req.header.set(name, value);
          return next(req);
        },
      ],
    }),
  );
});

const LONG = Array.from({ length: 60 }, (_, i) => `sentence number ${i} of the talk`).join(". ");

function mount(
  memo: Memo,
  options: Omit<VoiceAiOptions, "transport" | "getContent" | "applyCache">,
  save?: (content: string) => Promise<unknown>,
) {
  let content = memo.content ?? "";
  const writes: string[] = [];
  const client = createAppQueryClient();
  const wrapper = ({ children }: { children: ReactNode }) => <QueryClientProvider client={client}>{children}</QueryClientProvider>;
  const hook = renderHook(
    () =>
      useVoiceAiActions(memo, {
        ...options,
        transport,
        getContent: () => content,
        applyCache: async (next) => {
          writes.push(next);
          await save?.(next);
          content = next;
        },
      }),
    { wrapper },
  );
  return { hook, writes, text: () => content };
}

const texts = (title: string, detail: string) => `${t(title)} · ${t(detail)}`;
const voicePaths = async () => (await service.voiceAiLog()).requests.map((r) => r.path);

describe("summary and mind map of a voice memo", () => {
  it("asks the voice endpoint, writes the cache line, and opens the cached summary later without a request", async () => {
    const m = mount({ name: "rarid/v", content: LONG }, {});
    await act(() => m.hook.result.current.summary());
    expect(m.hook.result.current.summaryState).toMatchObject({ open: true, status: "ready", summary: { points: expect.any(Array) } });
    expect(readVoiceAiCache(m.text())?.summary?.gist).toMatch(/^Gist of/);
    await act(() => m.hook.result.current.mindmap());
    // The second write merged into the same line: summary kept, mind map added.
    expect(readVoiceAiCache(m.text())).toMatchObject({ summary: { gist: expect.any(String) }, mindmap: { branches: expect.any(Array) } });
    await act(() => m.hook.result.current.summary());
    expect(await voicePaths()).toEqual(["/api/v1/ai/voice/summary", "/api/v1/ai/voice/mindmap"]);
  });

  it.each([
    [{ summary: { gist: "g", points: ["only one"] } }, texts("voice-ai.summary-empty-result", "voice-ai.summary-failed-desc")],
    [{ summaryError: { status: 400, code: "text_too_long" } }, texts("voice-ai.summary-too-long", "voice-ai.summary-too-long-desc")],
    [{ summaryError: { status: 503, code: "ai_disabled" } }, texts("voice-edit.ai-disabled-title", "voice-edit.ai-disabled-desc")],
  ])("shows %j as its texts", async (script, text) => {
    await service.voiceAi(script);
    const m = mount({ name: "rarid/v", content: LONG }, {});
    await act(() => m.hook.result.current.summary());
    expect(m.hook.result.current.summaryState).toMatchObject({ status: "error", error: text });
    expect(m.writes).toEqual([]);
  });
});

describe("a clipped article", () => {
  const seedArticle = async (content: string) => {
    const seeded = await service.seed({
      rarid: [{ creator: "alice", content, linkCard: { captureKind: "article", url: "https://example.com/a" } }],
    });
    return seeded.rarid[0];
  };
  const clip = () =>
    clipOptionOf({
      requestClipSummary: (r) => requestClipSummary(r, clients.linkClipServiceClient),
      requestClipMindmap: (r) => requestClipMindmap(r, clients.linkClipServiceClient),
    });

  it("takes its summary and mind map from the clip calls, never the voice endpoints, cached with its fingerprint", async () => {
    const content = `# Title line\nFirst finding ${"a".repeat(120)}\nSecond finding ${"b".repeat(120)}`;
    const name = await seedArticle(content);
    // The host saves the cache line, so the service hashes the same text the next call sends.
    const save = (next: string) =>
      clients.memoServiceClient.updateMemo({ memo: { name, content: next }, updateMask: { paths: ["content"] } });
    const m = mount({ name, content }, { clip: clip() }, save);
    await act(() => m.hook.result.current.summary());
    expect(m.hook.result.current.summaryState).toMatchObject({
      status: "ready",
      summary: { gist: "Title line", points: [expect.stringMatching(/^First finding/), expect.stringMatching(/^Second finding/)] },
    });
    await act(() => m.hook.result.current.mindmap());
    expect(m.hook.result.current.mindmapState).toMatchObject({ status: "ready", mindmap: { root: "Title line" } });
    expect(await voicePaths()).toEqual([]);
    expect(readVoiceAiCache(m.text())?.fingerprint).toBe(contentFingerprint(content));
  });

  it("asks again when the cached result's fingerprint is not the content's", async () => {
    const content = `# Title line\nFirst finding ${"a".repeat(120)}\nSecond finding ${"b".repeat(120)}`;
    const name = await seedArticle(content);
    const stale = writeVoiceAiCache(content, { summary: { gist: "stale", points: [] }, mindmap: null, fingerprint: "00000000" });
    const m = mount({ name, content: stale }, { clip: clip() });
    await act(() => m.hook.result.current.summary());
    // The service hashes the memo it holds (without the cache line), so the request is refused as changed.
    expect(m.hook.result.current.summaryState).toMatchObject({
      status: "error",
      error: texts("voice-ai.summary-content-changed", "voice-ai.summary-content-changed-desc"),
    });
  });
});
