// A mark set while the service cannot be reached: kept in the local row inside the shell, and sent
// by the next sync cycle's attachment phase.
import { describe, expect, it, vi } from "vitest";
import type { AttachmentSync } from "../../notes";

let registered: AttachmentSync | undefined;
vi.mock("../../notes", async (original) => ({
  ...(await original<typeof import("../../notes")>()),
  registerAttachmentSync: (sync: AttachmentSync) => void (registered = sync),
}));

const { registerAttachments, uploadBridge } = await import("../../attachments");
const { alice, setUpPipelineDouble } = await import("../../attachments/service-double.test-support");
const { saveVoiceMarks } = await import("../../notes");
const { serviceMemo, storeMemoLocally } = await import("../../notes/local/test-fixtures");
const { saveMarks, toggledMarks } = await import("./marks");

const double = setUpPipelineDouble();

describe("marks", () => {
  it.each([
    [[12.8], 12.3, []],
    [[12.8], 12.0, [12, 12.8]],
    [[1, 30], 15, [1, 15, 30]],
  ])("toggling %j at %d gives %j", (marks, at, next) => {
    expect(toggledMarks(marks, at)).toEqual(next);
  });

  it("a mark added offline is sent by the next sync cycle", async () => {
    const [record] = await uploadBridge.uploadFiles([{ file: new File([new Uint8Array(8)], "talk.wav", { type: "audio/wav" }) }]);
    const name = record!.name!;
    await storeMemoLocally(serviceMemo("v", { creator: alice, attachments: [{ name, type: "audio/wav", filename: "talk.wav" }] }));
    const offline = vi.fn().mockRejectedValue(new Error("network down"));
    await saveMarks(name, [4.5, 9], { inShell: () => true, saveLocal: saveVoiceMarks, update: offline });
    expect(offline).toHaveBeenCalledOnce();
    expect((await double.clients.attachmentServiceClient.getAttachment({ name })).voiceMarks).toEqual([]);

    registerAttachments();
    await registered!.runAttachmentPhase();
    expect((await double.clients.attachmentServiceClient.getAttachment({ name })).voiceMarks).toEqual([4.5, 9]);
    expect(double.mirror.db.prepare("SELECT voice_marks_pending FROM attachment WHERE name = ?").get(name)).toEqual({
      voice_marks_pending: 0,
    });
  });

  it("needs the service when no local row holds the recording", async () => {
    const refused = vi.fn().mockRejectedValue(new Error("network down"));
    await expect(
      saveMarks("attachments/unknown", [1], { inShell: () => true, saveLocal: saveVoiceMarks, update: refused }),
    ).rejects.toThrow("network down");
  });
});
