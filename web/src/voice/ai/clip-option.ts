// The clip service's summary and mind map for a clipped article, in the form the voice AI takes.
import { ClipAiRequestRecord, clipContentHash, requestClipMindmap, requestClipSummary } from "../../clipping";
import type { VoiceMindmap, VoiceSummary } from "./summary";

export interface ClipGenerateRequest {
  memoName: string;
  content: string;
  regenerate: boolean;
  signal: AbortSignal;
}

export interface ClipOption {
  generate(request: ClipGenerateRequest): Promise<VoiceSummary>;
  generateMindmap(request: ClipGenerateRequest): Promise<VoiceMindmap>;
}

/** The clip calls with their request-id records (one per kind), so a retry reuses its id. */
export function clipOptionOf(calls = { requestClipSummary, requestClipMindmap }): ClipOption {
  const summaries = new ClipAiRequestRecord();
  const mindmaps = new ClipAiRequestRecord();
  const run = async <R>(
    record: ClipAiRequestRecord,
    request: ClipGenerateRequest,
    call: (r: Parameters<typeof requestClipSummary>[0]) => Promise<R>,
  ) => {
    const hash = await clipContentHash(request.content);
    const next = record.next(request.memoName, hash, request.regenerate);
    try {
      const answer = await call({ memoName: request.memoName, expectedContentHash: hash, ...next, signal: request.signal });
      record.succeeded(request.memoName);
      return answer;
    } catch (failure) {
      record.failed(request.memoName, next.regenerate);
      throw failure;
    }
  };
  return {
    generate: async (request) => (await run(summaries, request, calls.requestClipSummary)).summary,
    generateMindmap: async (request) => (await run(mindmaps, request, calls.requestClipMindmap)).mindmap,
  };
}
