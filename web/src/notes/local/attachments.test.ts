import { beforeEach, describe, expect, it } from "vitest";
import {
  addLocalAttachments,
  keepOnlyAttachments,
  markAttachmentUploaded,
  setAttachmentCachedPath,
  uniqueAttachmentFilename,
  uniqueBatchFilenames,
} from "./attachment-local";
import { attachmentsByMemo, findAttachment, replaceSyncedAttachments, serverNamesForLocalNames } from "./attachment-rows";
import { attachmentLocalPath, isSafeLocalPath } from "./local-paths";
import { raridWithStaleMarkers } from "./memo-markers";
import { storeMemoLocally } from "./memo-store";
import { configureLocalMirror } from "./environment";
import { freshMirror, serviceMemo } from "./test-fixtures";
import { stageVoiceMarks, voiceMarksToSend } from "./voice-marks";

let mirror: ReturnType<typeof freshMirror>;
beforeEach(() => {
  mirror = freshMirror();
});

const png = { filename: "a.png", type: "image/png", size: 3, data: "AAEC" };

describe("attachment rows", () => {
  it("keeps marks recorded here when the service's record has none, and sets them pending", async () => {
    await stageVoiceMarks("attachments/v", [1.5, 3]);
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/v", type: "audio/mp4" }] }));
    const row = await findAttachment("attachments/v");
    expect(row).toMatchObject({ memo_name: "rarid/a", voice_marks: "[1.5,3]", voice_marks_pending: 1 });
    expect((await voiceMarksToSend()).map((r) => r.name)).toEqual(["attachments/v"]);
  });

  it("keeps cached file paths when a record is stored again", async () => {
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/s" }] }));
    for (const column of ["local_path", "thumb_path", "preview_path"] as const)
      expect(await setAttachmentCachedPath(column, "attachments/s", `cache/${column}`)).toBe(true);
    await storeMemoLocally(serviceMemo("a", { attachments: [{ name: "attachments/s", filename: "renamed.png" }] }));
    expect(await findAttachment("attachments/s")).toMatchObject({
      filename: "renamed.png",
      local_path: "cache/local_path",
      thumb_path: "cache/thumb_path",
      preview_path: "cache/preview_path",
    });
    await expect(setAttachmentCachedPath("thumb_path", "attachments/s", "../../etc/passwd")).rejects.toThrow("outside the data folder");
  });

  it("removes a never-uploaded attachment with its file but only marks an uploaded one", async () => {
    await replaceSyncedAttachments("rarid/a", [{ name: "attachments/up" }]);
    const [local] = await addLocalAttachments("rarid/a", [png]);
    const path = (await findAttachment(local.name ?? ""))?.local_path ?? "";
    expect(mirror.files.stored.has(path)).toBe(true);

    await keepOnlyAttachments("rarid/a", []);
    expect(await findAttachment(local.name ?? "")).toBeUndefined();
    expect(mirror.files.stored.has(path)).toBe(false);
    expect(await findAttachment("attachments/up")).toMatchObject({ sync_status: "pending_delete" });
    expect((await attachmentsByMemo(["rarid/a"])).get("rarid/a")).toBeUndefined();

    await keepOnlyAttachments("rarid/a", ["attachments/up"]);
    expect(await findAttachment("attachments/up")).toMatchObject({ sync_status: "synced" });
  });

  it("maps local names to the service's after the upload", async () => {
    const [local] = await addLocalAttachments("rarid/a", [png]);
    const localName = local.name ?? "";
    await markAttachmentUploaded(localName, "attachments/srv");
    expect(await serverNamesForLocalNames([localName, "attachments/other"])).toEqual(
      new Map([
        [localName, "attachments/srv"],
        ["attachments/other", "attachments/other"],
      ]),
    );
    expect(await findAttachment(localName)).toMatchObject({ name: "attachments/srv", sync_status: "synced" });
  });

  it("finds rarid whose markers still use a former local name", async () => {
    const [local] = await addLocalAttachments("rarid/a", [png]);
    await storeMemoLocally(serviceMemo("a", { content: `<!--img:${local.name}-->` }));
    await storeMemoLocally(serviceMemo("b", { content: "no markers" }));
    await markAttachmentUploaded(local.name ?? "", "attachments/srv");
    expect(await raridWithStaleMarkers()).toEqual(["rarid/a"]);
  });

  it("gives a third a.png the name a (3).png, also within a batch", async () => {
    await replaceSyncedAttachments("rarid/a", [
      { name: "attachments/1", filename: "a.png" },
      { name: "attachments/2", filename: "a (2).png" },
    ]);
    expect(await uniqueAttachmentFilename("a.png")).toBe("a (3).png");
    expect(await uniqueAttachmentFilename(".env")).toBe(".env");
    expect(await uniqueBatchFilenames(["a.png", "a.png", "b"])).toEqual(["a (3).png", "a (4).png", "b"]);
  });

  it("skips staging without a signed-in user", async () => {
    configureLocalMirror({ currentUser: () => undefined });
    await stageVoiceMarks("attachments/v", [1]);
    expect(await findAttachment("attachments/v")).toBeUndefined();
  });
});

describe("local file paths", () => {
  it.each([
    ["../../x.png", "attachments/ID_.._.._x.png"],
    ["a\\b/c.txt", "attachments/ID_a_b_c.txt"],
    ["bad\u0000\u0007name.pdf", "attachments/ID_badname.pdf"],
  ])("makes %j a name below the data folder", (name, path) => {
    expect(attachmentLocalPath("ID", name)).toBe(path);
    expect(isSafeLocalPath(path)).toBe(true);
  });

  it("cuts long names to 255 bytes keeping the extension", () => {
    const path = attachmentLocalPath("ID", `${"é".repeat(300)}.jpeg`);
    const part = path.slice("attachments/".length);
    expect(new TextEncoder().encode(part).length).toBeLessThanOrEqual(255);
    expect(part.endsWith("é.jpeg")).toBe(true);
  });

  it.each(["/etc/passwd", "a/../../b", "C:x", "a\\b", "", "a//b"])("refuses %j", (path) => {
    expect(isSafeLocalPath(path)).toBe(false);
  });
});
