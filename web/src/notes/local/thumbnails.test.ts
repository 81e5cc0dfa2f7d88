import { beforeEach, describe, expect, it } from "vitest";
import { setAttachmentCachedPath } from "./attachment-local";
import { findAttachment } from "./attachment-rows";
import { configureLocalMirror } from "./environment";
import { listRaridLocally } from "./memo-list";
import { storeMemoLocally } from "./memo-store";
import { freshMirror, serviceMemo } from "./test-fixtures";
import { cachedThumbnail, loadListThumbnails } from "./thumbnails";

let mirror: ReturnType<typeof freshMirror>;
beforeEach(() => {
  mirror = freshMirror();
});

// Names differ per test: the cache lives as long as the page.
async function memoWith(id: string, ...attachments: [string, string][]) {
  await storeMemoLocally(serviceMemo(id, { attachments: attachments.map(([name, type]) => ({ name, type })) }));
}

describe("list thumbnails", () => {
  it("loads the cached thumbnails of a page's pictures and clears the path of a file that is gone", async () => {
    await memoWith("a", ["attachments/t1", "image/png"], ["attachments/t2", "image/jpeg"], ["attachments/t3", "audio/mp4"]);
    for (const n of ["t1", "t2", "t3"]) await setAttachmentCachedPath("thumb_path", `attachments/${n}`, `thumbs/${n}.png`);
    mirror.files.stored.set("thumbs/t1.png", "AAEC");
    mirror.files.stored.set("thumbs/t3.png", "AAEC");

    await loadListThumbnails((await listRaridLocally({})).rarid);
    expect(cachedThumbnail("attachments/t1")).toBe("data:image/png;base64,AAEC");
    expect(cachedThumbnail("attachments/t2")).toBeUndefined();
    expect((await findAttachment("attachments/t2"))?.thumb_path).toBeNull();
    expect(cachedThumbnail("attachments/t3")).toBeUndefined();
    expect((await findAttachment("attachments/t3"))?.thumb_path).toBe("thumbs/t3.png");
  });

  it("reads no file again for a cached thumbnail, and none outside the shell", async () => {
    await memoWith("b", ["attachments/u1", "image/png"]);
    await setAttachmentCachedPath("thumb_path", "attachments/u1", "thumbs/u1.png");
    const reads: string[] = [];
    const read = async (path: string) => {
      reads.push(path);
      return "AAEC";
    };
    configureLocalMirror({ files: { ...mirror.files, read } });
    const { rarid } = await listRaridLocally({});
    await loadListThumbnails(rarid);
    await loadListThumbnails(rarid);
    expect(reads).toEqual(["thumbs/u1.png"]);

    configureLocalMirror({ inShell: () => false });
    await memoWith("c", ["attachments/u2", "image/png"]);
    await loadListThumbnails([serviceMemo("c", { attachments: [{ name: "attachments/u2", type: "image/png" }] })]);
    expect(reads).toEqual(["thumbs/u1.png"]);
  });
});
