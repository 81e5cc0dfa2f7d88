import { createHash } from "node:crypto";
import { connect, pb } from "../deps.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const Stage = pb.CaptureProgress_Stage;

/** Hosts whose pages it reads only from HTML the client captured (a sign-in wall otherwise). */
const SIGN_IN_HOSTS = ["zhihu.com", "xiaohongshu.com", "xhslink.com"];
/** Captured HTML holding this is itself a sign-in wall. */
const WALL_MARK = "data-sign-in-wall";
const MAX_RUNES = 20000;

/** @param {string} host @param {string[]} domains */
const matches = (host, domains) =>
  domains.some((d) => host === d || host.endsWith(`.${d}`));
/** @param {string} text */
const sha256 = (text) =>
  createHash("sha256").update(text, "utf8").digest("hex");
/** @param {string} html */
const titleOf = (html) =>
  /<title>([^<]*)<\/title>/i.exec(html)?.[1].trim() ?? "";

/** The media of an article card: one copied picture, one picture and one video still at the page. @param {URL} url */
const articleMedia = (url) => [
  {
    originalUrl: `${url.origin}/copied.png`,
    attachmentUid: "m1",
    status: "mirrored",
    errorCode: "",
    kind: "image",
  },
  {
    originalUrl: `${url.origin}/kept.png`,
    attachmentUid: "",
    status: "external",
    errorCode: "download_failed",
    kind: "image",
  },
  {
    originalUrl: `${url.origin}/kept.mp4`,
    attachmentUid: "",
    status: "external",
    errorCode: "video_timeout",
    kind: "video",
  },
];

/**
 * A stand-in clipper that reads no page. It streams its stages, then a preview or a memo: a link card
 * in link mode, an article card ("article", with media still at the page) otherwise. Pages of the
 * sign-in hosts answer "login_required" until the client sends their HTML (and then too when that
 * HTML is a wall); a path holding "/too-long" answers "content_too_long". A memo id already used
 * answers the existing memo with a warning. Summaries and mind maps are made from the memo's lines.
 * @param {import("../store.mjs").Store} store @param {(memo: any, user: string, id: string) => any} createMemo
 */
export function linkClipService(store, createMemo) {
  /** @param {string} name @param {string} user @param {string} hash */
  const articleFor = (name, user, hash) => {
    const entry = store.rarid.get(name);
    if (!entry || entry.memo.creator !== user)
      throw new ConnectError("invalid_request", Code.NotFound);
    if (entry.memo.linkCard?.captureKind !== "article")
      throw new ConnectError("invalid_request", Code.InvalidArgument);
    if (sha256(entry.memo.content) !== hash)
      throw new ConnectError("content_changed", Code.FailedPrecondition);
    return entry.memo;
  };
  /** @param {string} content */
  const linesOf = (content) =>
    content
      .split("\n")
      .map((l) => l.replace(/^[#>*\-\s]+/, "").trim())
      .filter(Boolean);

  return {
    /** @param {any} req @param {any} ctx */
    async *captureLinkClip(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      let url;
      try {
        url = new URL(req.url);
      } catch {
        throw new ConnectError("invalid url", Code.InvalidArgument);
      }
      for (const stage of [Stage.VALIDATING, Stage.FETCHING])
        yield { payload: { case: "progress", value: { stage } } };
      const link = req.mode === pb.CaptureMode.LINK;
      const html = req.clientHtml ?? "";
      if (
        !link &&
        matches(url.hostname, SIGN_IN_HOSTS) &&
        (html === "" || html.includes(WALL_MARK))
      ) {
        yield {
          payload: {
            case: "error",
            value: {
              code: "login_required",
              message: "the page requires sign-in",
              retryable: true,
            },
          },
        };
        return;
      }
      if (!link && url.pathname.includes("/too-long")) {
        yield {
          payload: {
            case: "error",
            value: {
              code: "content_too_long",
              message: "too long",
              maxRunes: MAX_RUNES,
            },
          },
        };
        return;
      }
      yield {
        payload: { case: "progress", value: { stage: Stage.EXTRACTING } },
      };
      const title = (html && titleOf(html)) || url.hostname;
      const content = link
        ? `[${title}](${url.href})`
        : `# ${title}\n\nThe article read from ${url.href}.`;
      if (req.preview) {
        yield {
          payload: {
            case: "preview",
            value: {
              title,
              content,
              resolvedUrl: url.href,
              siteName: url.hostname,
            },
          },
        };
        return;
      }
      yield { payload: { case: "progress", value: { stage: Stage.SAVING } } };
      const existing = req.memoId
        ? store.rarid.get(`rarid/${req.memoId}`)
        : undefined;
      if (existing && existing.memo.creator === user) {
        const warnings = [
          {
            code: "existing_note_not_modified",
            message: "kept",
            url: url.href,
          },
        ];
        yield {
          payload: {
            case: "result",
            value: {
              memo: store.present(existing.memo),
              deduplicated: true,
              warnings,
            },
          },
        };
        return;
      }
      const linkCard = link
        ? {
            url: url.href,
            resolvedUrl: url.href,
            title,
            siteName: url.hostname,
            captureKind: "link",
          }
        : {
            url: url.href,
            resolvedUrl: url.href,
            title,
            siteName: url.hostname,
            captureKind: "article",
            media: articleMedia(url),
          };
      const memo = createMemo({ content, linkCard }, user, req.memoId);
      const warnings = link
        ? []
        : [
            {
              code: "media_external",
              message: "kept at the page",
              url: `${url.origin}/kept.png`,
            },
          ];
      yield {
        payload: {
          case: "result",
          value: {
            memo,
            warnings,
            externalImageCount: link ? 0 : 1,
            videoCount: link ? 0 : 1,
          },
        },
      };
    },

    /** @param {any} req @param {any} ctx */
    async generateClipSummary(req, ctx) {
      const memo = articleFor(
        req.memoName,
        requireUser(store, ctx.requestHeader),
        req.expectedContentHash,
      );
      const lines = linesOf(memo.content);
      return {
        gist: lines[0] ?? "",
        overview: lines.slice(1).join(" "),
        points: lines.slice(1),
        keyFacts: [],
        note: "",
        cached: false,
      };
    },

    /** @param {any} req @param {any} ctx */
    async generateClipMindmap(req, ctx) {
      const memo = articleFor(
        req.memoName,
        requireUser(store, ctx.requestHeader),
        req.expectedContentHash,
      );
      const [root = "", ...rest] = linesOf(memo.content);
      return {
        root,
        branches: rest.map((line) => ({
          title: line,
          children: line.split(/[,.;]\s*/).filter(Boolean),
        })),
        cached: false,
      };
    },
  };
}
