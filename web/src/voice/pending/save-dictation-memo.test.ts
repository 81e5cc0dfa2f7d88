import { describe, expect, it, vi } from "vitest";
import { attachPendingVoiceFiles, uploadBridge } from "../../attachments";
import { runAttachmentPhase, setUpPipelineDouble } from "../../attachments/service-double.test-support";
import { configureLocalMirror, createMemoLocalFirst, getMemoLocalFirst, memoServiceCalls, type Memo } from "../../notes";
import { saveDictationMemo, type DictationDeps, type VoiceUploadItem } from "./save-dictation-memo";

const double = setUpPipelineDouble();

const recording = (extra: Partial<VoiceUploadItem> = {}): VoiceUploadItem => ({
  file: new File([new Uint8Array(5000)], "voice-1.wav", { type: "audio/wav" }),
  previewUrl: "blob:x",
  voiceDurationSeconds: 6,
  ...extra,
});

function deps(overrides: Partial<DictationDeps> = {}) {
  configureLocalMirror({ service: memoServiceCalls(double.clients.memoServiceClient) });
  const cached: Memo[] = [];
  const state = double.mirror.state;
  const all: DictationDeps = {
    isLocalFirst: () => true,
    isOfflineLocalFirst: () => !state.online,
    uploadFiles: (items) => uploadBridge.uploadFiles(items),
    createMemo: createMemoLocalFirst,
    getMemo: getMemoLocalFirst,
    attachLocalFiles: attachPendingVoiceFiles,
    cacheMemo: (memo) => cached.push(memo),
    ...overrides,
  };
  return { deps: all, cached };
}

const serviceAttachments = async () => (await double.clients.attachmentServiceClient.listAttachments({})).attachments;
const localRows = () => double.mirror.db.prepare("SELECT * FROM attachment").all() as Record<string, unknown>[];

describe("saving a dictation", () => {
  it("online: uploads the recording with its transcript and creates the memo once, under the capture's id", async () => {
    const { deps: d, cached } = deps();
    const files = [
      recording({
        voiceTranscript: "hello there",
        voiceMarks: [1.5],
        voiceTimeline: '{"sentences":[{"text":"hello there","start":0,"end":2}]}',
      }),
    ];
    const name = await saveDictationMemo({ text: "hello there", files, visibility: "PRIVATE", memoId: "cap-1" }, d);
    expect(name).toBe("rarid/cap-1");
    expect(cached[0]?.attachments?.[0]).toMatchObject({ voiceMarks: [1.5] });
    const [stored] = await serviceAttachments();
    expect(stored).toMatchObject({ memo: "rarid/cap-1", voiceTranscript: "hello there", voiceMarks: [1.5] });

    // A retry of the same capture (its first answer lost) finds that memo instead of making another.
    expect(await saveDictationMemo({ text: "hello there", files, visibility: "PRIVATE", memoId: "cap-1" }, d)).toBe("rarid/cap-1");
    const listed = await double.clients.memoServiceClient.listRarid({});
    expect(listed.rarid.filter((m) => m.content === "hello there").map((m) => m.name)).toEqual(["rarid/cap-1"]);
  });

  it("a failure of the online create reaches the caller and makes no local memo", async () => {
    const { deps: d } = deps({ createMemo: () => Promise.reject(new Error("create: unavailable")) });
    await expect(saveDictationMemo({ text: "t", files: [recording()], visibility: "PRIVATE", memoId: "cap-2" }, d)).rejects.toThrow(
      "create: unavailable",
    );
    expect(double.mirror.db.prepare("SELECT count(*) AS n FROM memo").get()).toEqual({ n: 0 });
  });

  it("offline: keeps the recording as a local row marked for transcription, uploaded and transcribed once online", async () => {
    double.mirror.state.online = false;
    const { deps: d, cached } = deps();
    const files = [recording({ pendingTranscript: true, voiceMarks: [2, 4], voiceTimeline: "" })];
    const name = await saveDictationMemo({ text: "", files, visibility: "PRIVATE", memoId: "cap-3" }, d);
    expect(cached.map((m) => m.name)).toEqual([name]);
    expect(localRows()).toMatchObject([
      {
        memo_name: name,
        sync_status: "pending_create",
        pending_transcript: 1,
        voice_marks: "[2,4]",
        voice_marks_pending: 1,
        voice_duration_seconds: 6,
      },
    ]);
    expect(await serviceAttachments()).toEqual([]);

    double.mirror.state.online = true;
    expect(await runAttachmentPhase()).toMatchObject({ uploaded: 1 });
    await vi.waitFor(
      async () =>
        expect((await serviceAttachments())[0]).toMatchObject({
          voiceTranscript: "Hello from the voice double. This is the second sentence.",
        }),
      { timeout: 10_000, interval: 100 },
    );
  });

  it("online, with a failed upload inside the shell, falls back to a local memo; outside it the failure reaches the caller", async () => {
    const refuse = () => Promise.reject(new Error("upload: refused"));
    const inShell = deps({ uploadFiles: refuse });
    const name = await saveDictationMemo({ text: "kept", files: [recording()], visibility: "PRIVATE", memoId: "cap-4" }, inShell.deps);
    expect(localRows()).toMatchObject([{ memo_name: name, sync_status: "pending_create" }]);
    const outside = deps({ uploadFiles: refuse, isLocalFirst: () => false });
    await expect(
      saveDictationMemo({ text: "x", files: [recording()], visibility: "PRIVATE", memoId: "cap-5" }, outside.deps),
    ).rejects.toThrow("upload: refused");
  });
});
