import { connect, pb, protobuf } from "../deps.mjs";
import { randomId, tsFromSeconds } from "../store.mjs";
import { paginate } from "./paging.mjs";
import { fieldKey, maskPaths } from "./mask.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone, create } = protobuf;

const UPDATABLE = ["filename", "memo", "voice_transcript", "voice_transcript_pending", "voice_marks", "voice_timeline", "voice_duration_seconds"];

/**
 * Stores a new attachment for `user` and answers its record.
 * @param {import("../store.mjs").Store} store @param {string} user
 * @param {{filename: string, type: string, bytes: Uint8Array, memo?: string, externalLink?: string, voiceDurationSeconds?: number}} init
 */
export function addAttachment(store, user, init) {
  if (!init.filename) throw new ConnectError("filename is required", Code.InvalidArgument);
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
  store.attachments.set(attachment.name, { attachment, creator: user, bytes: init.bytes });
  return clone(pb.AttachmentSchema, attachment);
}

/** @param {import("../store.mjs").Store} store */
export function attachmentService(store) {
  /** @param {string} name @param {string} user */
  const own = (name, user) => {
    const entry = store.attachments.get(name);
    if (!entry || entry.creator !== user) throw new ConnectError(`attachment not found: ${name}`, Code.NotFound);
    return entry.attachment;
  };

  return {
    /** @param {any} req @param {any} ctx */
    createAttachment(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      const a = req.attachment ?? {};
      return addAttachment(store, user, { filename: a.filename, type: a.type, bytes: a.content ?? new Uint8Array(), memo: a.memo, externalLink: a.externalLink });
    },
    /** @param {any} req @param {any} ctx */
    listAttachments(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      const match = /^(memo|filename)\s*==\s*"([^"]*)"$/.exec(req.filter.trim());
      if (req.filter.trim() !== "" && !match) throw new ConnectError(`unsupported filter: ${req.filter}`, Code.InvalidArgument);
      const all = [...store.attachments.values()]
        .filter((e) => e.creator === user)
        .map((e) => e.attachment)
        .filter((a) => !match || (match[1] === "memo" ? a.memo === match[2] : a.filename === match[2]))
        .map((a) => clone(pb.AttachmentSchema, a));
      const { page, nextPageToken } = paginate(all, req.pageSize, req.pageToken);
      return { attachments: page, nextPageToken, totalSize: all.length };
    },
    /** @param {any} req @param {any} ctx */
    getAttachment(req, ctx) {
      return clone(pb.AttachmentSchema, own(req.name, requireUser(store, ctx.requestHeader)));
    },
    /** @param {any} req @param {any} ctx */
    updateAttachment(req, ctx) {
      const attachment = own(req.attachment?.name ?? "", requireUser(store, ctx.requestHeader));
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
