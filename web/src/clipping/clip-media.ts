// What a clipped memo's link card says: whether it is an article, and which of the page's media the
// service could not copy yet (still pointing at the page's own addresses).
import { memoNamePrefix, type ClipMedia, type Memo } from "../notes";

export interface ClipMediaNotice {
  imageCount: number;
  videoCount: number;
  retryable: boolean;
}

const RETRYABLE = new Set(["timeout", "download_failed", "video_timeout", "video_download_failed"]);

export const isClipArticle = (memo: Memo) => memo.linkCard?.captureKind === "article";

export function clipMediaNoticeOf(media: readonly ClipMedia[] | undefined): ClipMediaNotice | undefined {
  const external = (media ?? []).filter((m) => m.status === "external");
  if (external.length === 0) return undefined;
  const videoCount = external.filter((m) => m.kind === "video").length;
  return {
    imageCount: external.length - videoCount,
    videoCount,
    retryable: external.some((m) => RETRYABLE.has(m.errorCode ?? "")),
  };
}

/** The memo id of a resource name; empty when the name lacks the memo prefix. */
export const memoIdOf = (name: string) => (name.startsWith(memoNamePrefix) ? name.slice(memoNamePrefix.length) : "");

/** The article's address: the link card's resolved address, else its address. */
export const clipArticleUrl = (memo: Memo) => memo.linkCard?.resolvedUrl || memo.linkCard?.url || "";

/** A retry needs a retryable notice, a memo id and an https article address. */
export const canRetryMedia = (notice: ClipMediaNotice, memoName: string, articleUrl: string) =>
  notice.retryable && memoIdOf(memoName) !== "" && articleUrl.startsWith("https://");
