// The clipper's pure pieces: addresses from pasted text, host lists, source kinds, the media notice,
// the warnings toast, and the AI answers, failures and request ids of clipped articles.
import { ConnectError, Code } from "@connectrpc/connect";
import { afterEach, describe, expect, it } from "vitest";
import { currentToasts, dismissToast } from "../kit/toast-store";
import { AIRequestError } from "../frame/service/ai-client";
import {
  ClipAiRequestRecord,
  ClipAIContentChangedError,
  ClipAITooLongError,
  clipContentHash,
  mapClipAiError,
  normaliseClipMindmap,
  normaliseClipSummary,
} from "./clip-ai";
import { canRetryMedia, clipMediaNoticeOf } from "./clip-media";
import { clipSourceOf } from "./clip-source";
import { showClipWarnings } from "./clip-warnings";
import { extractUrlFromText, isClipAddress } from "./extract-url";
import { needsClientCapture, unsupportedClipSite, unsupportedClipSiteLabels } from "./hosts";
import en from "./locales/en.json";

afterEach(() => currentToasts().forEach((t) => dismissToast(t.id)));

describe("extractUrlFromText", () => {
  it.each([
    ["look at https://example.com/a?b=1 it is good", "https://example.com/a?b=1"],
    ["https://example.com/a\n/b/c", "https://example.com/a/b/c"],
    ["  HTTP://Example.com/x  ", "HTTP://Example.com/x"],
    ["【标题】 https://www.zhihu.com/question/1 复制打开", "https://www.zhihu.com/question/1"],
    ["no address here", undefined],
  ])("%j", (text, address) => expect(extractUrlFromText(text)).toBe(address));

  it("a text without an address is no clip address once its white space is gone", () => {
    expect(isClipAddress("no address here".replace(/\s+/g, ""))).toBe(false);
    expect(isClipAddress(" https://x.example/a ")).toBe(true);
  });
});

describe("host lists", () => {
  it.each([
    ["https://www.zhihu.com/question/1", true],
    ["https://zhuanlan.zhihu.com/p/1", true],
    ["https://xhslink.com/a/b", true],
    ["https://notzhihu.com/", false],
    ["not a url", false],
  ])("%s needs the client's capture: %s", (address, needs) => expect(needsClientCapture(address)).toBe(needs));

  it("knows the unsupported site by its domains", () => {
    expect(unsupportedClipSite("https://v.douyin.com/abc")?.id).toBe("douyin");
    expect(unsupportedClipSite("https://example.com/")).toBeUndefined();
    expect(unsupportedClipSiteLabels("、", (id) => `<${id}>`)).toBe("<douyin>");
  });

  it("names the unsupported sites in English in the English texts", () => {
    const texts = en["clip-link"];
    const names = unsupportedClipSiteLabels(texts["site-separator"], (id) => texts.site[id as keyof typeof texts.site]);
    const hint = texts.unsupported.replace("{{sites}}", names);
    expect(hint).toBe("Not supported: paywalled or login-only content, and in-app pages (Douyin)");
    expect(JSON.stringify(texts)).not.toMatch(/[\u3400-\u9fff]/);
  });
});

describe("clipSourceOf", () => {
  it.each([
    ["https://mp.weixin.qq.com/s/abc", "wechat", "#07C160"],
    ["https://weixin.qq.com/s/abc", "web", "var(--primary)"],
    ["https://www.zhihu.com/p/1", "zhihu", "#0084FF"],
    ["https://xhslink.com/x", "xiaohongshu", "#FF2442"],
    ["https://m.bilibili.com/video/1", "bilibili", "#FB7299"],
    ["https://b23.tv/x", "bilibili", "#FB7299"],
    ["https://youtu.be/x", "youtube", "#FF0000"],
    ["https://twitter.com/a/status/1", "x", "currentColor"],
    ["https://sub.x.com/a", "web", "var(--primary)"],
    ["ftp://zhihu.com/a", "web", "var(--primary)"],
    ["not a url", "web", "var(--primary)"],
  ])("%s is %s", (address, channel, color) => {
    expect(clipSourceOf(address)).toEqual({ channel, siteNameKey: `editor.clip-source-${channel}`, url: address, color });
  });
});

describe("the media notice", () => {
  it("counts what still points at the page and whether a retry can help", () => {
    expect(clipMediaNoticeOf(undefined)).toBeUndefined();
    expect(clipMediaNoticeOf([{ status: "mirrored", kind: "image" }])).toBeUndefined();
    expect(
      clipMediaNoticeOf([
        { status: "external", kind: "image", errorCode: "too_big" },
        { status: "external", kind: "video", errorCode: "video_timeout" },
        { status: "external", errorCode: "" },
        { status: "mirrored", kind: "video" },
      ]),
    ).toEqual({ imageCount: 2, videoCount: 1, retryable: true });
    expect(clipMediaNoticeOf([{ status: "external", kind: "image", errorCode: "too_big" }])?.retryable).toBe(false);
  });

  it.each([
    [true, "rarid/a1", "https://x.example/a", true],
    [true, "rarid/a1", "http://x.example/a", false],
    [true, "notes/a1", "https://x.example/a", false],
    [true, "rarid/", "https://x.example/a", false],
    [false, "rarid/a1", "https://x.example/a", false],
  ])("retryable %s, %s, %s: offered %s", (retryable, name, url, offered) => {
    expect(canRetryMedia({ imageCount: 1, videoCount: 0, retryable }, name, url)).toBe(offered);
  });
});

describe("showClipWarnings", () => {
  it.each([
    [[], undefined],
    [[{ code: "existing_note_not_modified" }], "<existing>"],
    [[{ code: "existing_note_not_modified" }, { code: "media_external" }], "<media> <existing>"],
    [[{ code: "media_external" }, { code: "video_failed" }], "<media>"],
  ])("%j", (warnings, text) => {
    const t = (key: string) => (key.endsWith("existing-note") ? "<existing>" : "<media>");
    showClipWarnings(warnings, t);
    expect(currentToasts().map((toast) => [toast.text, toast.kind])).toEqual(text === undefined ? [] : [[text, "info"]]);
  });
});

describe("clip AI answers", () => {
  it("keep five distinct trimmed points and drop empty optional parts", () => {
    const summary = normaliseClipSummary({
      gist: "  The gist ",
      overview: " ",
      points: ["a", " b ", "", "a", 3, "c", "d", "e", "f", "g"],
      keyFacts: [" k ", "k"],
      note: "",
    });
    expect(summary).toEqual({ gist: "The gist", points: ["a", "b", "c", "d", "e"], keyFacts: ["k"] });
    expect(normaliseClipSummary({ gist: "g", overview: "", points: [], keyFacts: ["a", 1], note: " n " })).toEqual({
      gist: "g",
      points: [],
      note: "n",
    });
    expect(() => normaliseClipSummary({ gist: " ", overview: "o", points: ["p"], keyFacts: [], note: "" })).toThrow(
      expect.objectContaining({ aiCode: "ai_parse" }),
    );
  });

  it("keep branches with a title and children, at most three children and five branches", () => {
    const branch = (title: string, children: unknown[]) => ({ title, children });
    expect(
      normaliseClipMindmap({
        root: " Root ",
        branches: [branch(" A ", ["1", " 2 ", "", "3", "4"]), branch("", ["x"]), branch("B", [" ", 7]), branch("C", ["c"])],
      }),
    ).toEqual({ root: "Root", branches: [branch("A", ["1", "2", "3"]), branch("C", ["c"])] });
    const many = Array.from({ length: 7 }, (_, i) => branch(`b${i}`, ["c"]));
    expect(normaliseClipMindmap({ root: "r", branches: many }).branches).toHaveLength(5);
    for (const answer of [
      { root: "r", branches: [branch("A", ["1"]), branch("B", [" "])] },
      { root: " ", branches: [branch("A", ["1"]), branch("B", ["2"])] },
    ])
      expect(() => normaliseClipMindmap(answer)).toThrow(expect.objectContaining({ aiCode: "ai_parse" }));
  });

  it.each([
    [new ConnectError("text_too_long", Code.InvalidArgument), ClipAITooLongError, "text_too_long"],
    [new ConnectError(" content_changed ", Code.FailedPrecondition), ClipAIContentChangedError, "content_changed"],
    [new ConnectError("ai_rate_limited", Code.ResourceExhausted), AIRequestError, "ai_rate_limited"],
    [new ConnectError("invalid_request", Code.InvalidArgument), AIRequestError, "ai_internal"],
    [new ConnectError("something else", Code.Internal), AIRequestError, "ai_upstream"],
    [new TypeError("Load failed"), AIRequestError, "ai_upstream"],
  ])("%s maps to its error", (failure, kind, code) => {
    const mapped = mapClipAiError(failure);
    expect(mapped).toBeInstanceOf(kind);
    expect((mapped as { code?: string; aiCode?: string }).code ?? (mapped as AIRequestError).aiCode).toBe(code);
  });

  it("hashes the content's UTF-8 bytes with SHA-256", async () => {
    expect(await clipContentHash("abc")).toBe("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    expect(await clipContentHash("剪藏")).toMatch(/^[0-9a-f]{64}$/);
  });
});

describe("the request-id record", () => {
  it("reuses the id after a failed ordinary request and takes a new one after a failed regeneration", () => {
    const record = new ClipAiRequestRecord();
    const first = record.next("rarid/a", "h1", false);
    expect(first.regenerate).toBe(false);
    expect(first.requestId).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    record.failed("rarid/a", false);
    expect(record.next("rarid/a", "h1", false)).toEqual(first);
    expect(record.next("rarid/a", "h2", false).requestId).not.toBe(first.requestId);

    const regeneration = record.next("rarid/a", "h2", true);
    record.failed("rarid/a", true);
    const reopened = record.next("rarid/a", "h2", false);
    expect(reopened.regenerate).toBe(true);
    expect(reopened.requestId).not.toBe(regeneration.requestId);

    record.succeeded("rarid/a");
    const after = record.next("rarid/a", "h2", false);
    expect(after.regenerate).toBe(false);
    expect(after.requestId).not.toBe(reopened.requestId);
  });
});
