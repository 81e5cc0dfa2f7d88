import { describe, expect, test } from "vitest";
import {
  collectMarkerNames,
  findImageMarkers,
  findVideoLinkMarkers,
  findVideoMarkers,
  imageMarker,
  imageMarkerLineName,
  markerForFile,
  relinkAttachmentMarkers,
  removeAudioMarkerLines,
  removeMarkerLinesOf,
  setImageMarkerWidth,
  videoMarker,
} from "./media-markers";
import { attachmentImageUrl, attachmentNameFromImageUrl, attachmentPreviewUrl, splitImageWidth } from "./media-urls";
import { parseVideoLinkLine } from "./video-link-lines";

describe("attachment markers", () => {
  test.each([
    ["<!--img:attachments/a1 width=50-->", 50],
    ["<!--img:attachments/a1 width=150-->", undefined],
    ["<!--img:attachments/a1 width=0-->", undefined],
    ["<!--img:attachments/a1   -->", undefined],
  ])("image width of %j", (marker, width) => {
    const [m] = findImageMarkers(marker);
    expect(m.name).toBe("attachments/a1");
    expect(m.width).toBe(width);
  });

  test("names outside attachments/[A-Za-z0-9_-]+ make no marker and are never written", () => {
    expect(findImageMarkers("<!--img:attachments/../x-->")).toEqual([]);
    expect(findImageMarkers("<!--img:files/x-->")).toEqual([]);
    expect(imageMarker("attachments/a b")).toBe("");
    expect(imageMarker("attachments/a", 100)).toBe("<!--img:attachments/a width=100-->");
    expect(imageMarker("attachments/a", 2.5)).toBe("<!--img:attachments/a-->");
    expect(attachmentImageUrl("attachments/../../etc", "http://s")).toBeUndefined();
  });

  test("a video marker read with poster and duration is written back with the poster only", () => {
    const [m] = findVideoMarkers("<!--video:attachments/v poster:attachments/p duration:42-->");
    expect(m).toMatchObject({ name: "attachments/v", posterName: "attachments/p", durationSeconds: 42 });
    expect(videoMarker(m.name, m.posterName)).toBe("<!--video:attachments/v poster:attachments/p-->");
    expect(findVideoLinkMarkers("<!--video-link:attachments/p href:https://x.test/v.mp4 -->")[0]).toMatchObject({
      posterName: "attachments/p",
      href: "https://x.test/v.mp4",
    });
  });

  test("line readers, widths, names, audio lines and relinking", () => {
    expect(imageMarkerLineName("  <!--img:attachments/a width=5-->  ")).toBe("attachments/a");
    expect(imageMarkerLineName("x <!--img:attachments/a-->")).toBeNull();
    expect(setImageMarkerWidth(" <!--img:attachments/a width=5-->", 30)).toBe(" <!--img:attachments/a width=30-->");
    expect(setImageMarkerWidth("<!--img:attachments/a width=5-->")).toBe("<!--img:attachments/a-->");
    const content = [
      "<!--file:attachments/f-->",
      "<!--video:attachments/v poster:attachments/p-->",
      "<!--audio:attachments/s-->",
      "<!--img:attachments/i width=20--> <!--img:attachments/f-->",
      "<!--video-link:attachments/q href:http://x/y-->",
    ].join("\n");
    expect(collectMarkerNames(content)).toEqual([
      "attachments/f",
      "attachments/v",
      "attachments/p",
      "attachments/s",
      "attachments/i",
      "attachments/q",
    ]);
    expect(removeAudioMarkerLines("a\n\n<!--audio:attachments/s-->\n\nb\n")).toBe("a\n\nb");
    const renames = new Map([
      ["attachments/i", "attachments/I2"],
      ["attachments/p", "attachments/P2"],
      ["attachments/s", "bad name"],
    ]);
    const relinked = relinkAttachmentMarkers(content, renames);
    expect(relinked.changed).toBe(2);
    expect(relinked.content).toContain("<!--img:attachments/I2 width=20-->");
    expect(relinked.content).toContain("poster:attachments/P2-->");
    expect(relinked.content).toContain("<!--audio:attachments/s-->");
  });

  test.each([
    ["a\n\n<!--file:attachments/f-->\n<!--img:attachments/g-->\n\nb", "a\n\n<!--img:attachments/g-->\n\nb"],
    ["a\n\n<!--video:attachments/f poster:attachments/p-->\n\n\nb\n", "a\n\nb"],
    ["a <!--file:attachments/f--> inside a line", "a <!--file:attachments/f--> inside a line"],
    ["poster only\n<!--video:attachments/v poster:attachments/f-->", "poster only\n<!--video:attachments/v poster:attachments/f-->"],
  ])("removing the marker lines of attachments/f from %j", (content, left) => {
    expect(removeMarkerLinesOf(content, "attachments/f")).toBe(left);
  });

  test.each([
    ["audio/mpeg", "<!--audio:attachments/x-->"],
    ["audio/midi", "<!--file:attachments/x-->"],
    ["video/mp4", "<!--video:attachments/x-->"],
    ["image/png", "<!--img:attachments/x-->"],
    ["", "<!--img:attachments/x-->"],
    ["application/pdf", "<!--file:attachments/x-->"],
  ])("the composer's marker for %j", (type, marker) => {
    expect(markerForFile("attachments/x", type)).toBe(marker);
  });
});

describe("media addresses", () => {
  test("image addresses and back", () => {
    expect(attachmentImageUrl("attachments/a", "http://s/")).toBe("http://s/file/attachments/a/image");
    expect(attachmentPreviewUrl("attachments/a", "http://s")).toBe("http://s/file/attachments/a/image?thumbnail=1280");
    expect(attachmentNameFromImageUrl("http://s/file/attachments/a/image?thumbnail=1280#w=40", "http://s")).toBe("attachments/a");
    expect(attachmentNameFromImageUrl("http://other/file/attachments/a/image", "http://s")).toBeUndefined();
    expect(splitImageWidth("http://s/x#w=40")).toEqual({ url: "http://s/x", width: 40 });
    expect(splitImageWidth("http://s/x#w=400")).toEqual({ url: "http://s/x" });
  });

  test.each([
    ["[▶ Clip](https://x.test/a/b.MP4)", { title: "Clip", url: "https://x.test/a/b.MP4" }],
    ["  [t](http://x.test/v.m3u8?x=1)  ", { title: "t", url: "http://x.test/v.m3u8?x=1" }],
    ["[t](https://x.test/page.html)", undefined],
    ["see [t](https://x.test/v.mp4)", undefined],
    ["[t](ftp://x.test/v.mp4)", undefined],
  ])("video link line %j", (line, expected) => {
    expect(parseVideoLinkLine(line)).toEqual(expected);
  });
});
