import { connect, pb, protobuf } from "../deps.mjs";
import { randomId, tsFromSeconds } from "../store.mjs";
import { paginate } from "./paging.mjs";
import { fieldKey, maskPaths } from "./mask.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone, create } = protobuf;

const UPDATABLE = [
  "filename",
  "memo",
  "voice_transcript",
  "voice_transcript_pending",
  "voice_marks",
  "voice_timeline",
  "voice_duration_seconds",
];

/**
 * Stores a new attachment for `user` and answers its record.
 * @param {import("../store.mjs").Store} store @param {string} user
 * @param {{filename: string, type: string, bytes: Uint8Array, memo?: string, externalLink?: string, voiceDurationSeconds?: number}} init
 */
export function addAttachment(store, user, init) {
  if (!init.filename)
    throw new ConnectError("filename is required", Code.InvalidArgument);
  const attachment = create(pb.AttachmentSchema, {
    name: `attachments/${randomId()}`,
    createTime: tsFromSeconds(store.clock.tick()),
    filename: init.filename,
    type: init.type || "application/octet-stream",
    size: BigInt(init.bytes.length),
    externalLink: init.externalLink ?? "",
    memo: init.memo || undefined,
    voiceDurationSeconds: init.voiceDurationSeconds ?? 0,
  });
  store.attachments.set(attachment.name, {
    attachment,
    creator: user,
    bytes: init.bytes,
  });
  return clone(pb.AttachmentSchema, attachment);
}

/**
 * The filters the double reads: `memo == "…"`, `filename == "…"` and `filename.contains("…")` (a JSON
 * string literal); an empty filter keeps everything.
 * @param {string} filter @returns {(a: any) => boolean}
 */
function attachmentFilter(filter) {
  if (filter === "") return () => true;
  const equal = /^(memo|filename)\s*==\s*"([^"]*)"$/.exec(filter);
  if (equal)
    return (a) =>
      equal[1] === "memo" ? a.memo === equal[2] : a.filename === equal[2];
  const contains = /^filename\.contains\((".*")\)$/.exec(filter);
  if (contains) {
    let part;
    try {
      part = String(JSON.parse(contains[1]));
    } catch {
      throw new ConnectError(
        `unsupported filter: ${filter}`,
        Code.InvalidArgument,
      );
    }
    return (a) => String(a.filename).includes(part);
  }
  throw new ConnectError(`unsupported filter: ${filter}`, Code.InvalidArgument);
}

/** @param {import("../store.mjs").Store} store */
export function attachmentService(store) {
  /** @param {string} name @param {string} user */
  const own = (name, user) => {
    const entry = store.attachments.get(name);
    if (!entry || entry.creator !== user)
      throw new ConnectError(`attachment not found: ${name}`, Code.NotFound);
    return entry.attachment;
  };

  return {
    /** @param {any} req @param {any} ctx */
    createAttachment(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      const a = req.attachment ?? {};
      return addAttachment(store, user, {
        filename: a.filename,
        type: a.type,
        bytes: a.content ?? new Uint8Array(),
        memo: a.memo,
        externalLink: a.externalLink,
      });
    },
    /** @param {any} req @param {any} ctx */
    listAttachments(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      const keep = attachmentFilter(req.filter.trim());
      const all = [...store.attachments.values()]
        .filter((e) => e.creator === user)
        .map((e) => e.attachment)
        .filter(keep)
        .map((a) => clone(pb.AttachmentSchema, a));
      const { page, nextPageToken } = paginate(
        all,
        req.pageSize,
        req.pageToken,
      );
      return { attachments: page, nextPageToken, totalSize: all.length };
    },
    /** @param {any} req @param {any} ctx */
    getAttachment(req, ctx) {
      return clone(
        pb.AttachmentSchema,
        own(req.name, requireUser(store, ctx.requestHeader)),
      );
    },
    /** @param {any} req @param {any} ctx */
    updateAttachment(req, ctx) {
      const attachment = own(
        req.attachment?.name ?? "",
        requireUser(store, ctx.requestHeader),
      );
      const paths = maskPaths(req.updateMask, UPDATABLE);
      for (const path of paths) {
        const key = fieldKey(path);
        attachment[key] = req.attachment[key];
      }
      return clone(pb.AttachmentSchema, attachment);
    },
    /** @param {any} req @param {any} ctx */
    deleteAttachment(req, ctx) {
      own(req.name, requireUser(store, ctx.requestHeader));
      store.attachments.delete(req.name);
      return {};
    },
  };
}
