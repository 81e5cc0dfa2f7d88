// The service's plain HTTP side channels: the sync doorbell, file downloads, the multipart
// upload, usage reporting, the batch transcription and the reading-relation feed.
import { pb, protobuf } from "./deps.mjs";
import { readMultipart } from "./multipart.mjs";
import { noteUsage, opsStatsChannel } from "./ops-stats.mjs";
import { addAttachment } from "./services/attachment.mjs";
import { optionalUser } from "./services/session.mjs";
import { settingsChannels } from "./settings-rest.mjs";
import { solidPng } from "./png.mjs";

const { toJson } = protobuf;

/** How long after a deferral the double fills in the recording's transcript. */
const DEFERRED_TRANSCRIPTION_MS = 200;

/**
 * @param {import("./store.mjs").Store} store @param {import("./doorbell.mjs").Doorbell} doorbell
 * @param {ReturnType<typeof import("./speech.mjs").speechChannels>} speech
 * @returns {(req: import("node:http").IncomingMessage, res: import("node:http").ServerResponse, url: URL) => Promise<boolean>}
 *   answers true when it handled the request
 */
export function restChannels(store, doorbell, speech) {
  /** @param {import("node:http").ServerResponse} res @param {number} status @param {unknown} body */
  const json = (res, status, body) => {
    res
      .writeHead(status, { "content-type": "application/json" })
      .end(JSON.stringify(body));
  };

  /** The bearer's user, or an answered 401. @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res */
  const signedIn = (req, res) => {
    let user;
    try {
      user = optionalUser(
        store,
        new Headers(/** @type {Record<string, string>} */ (req.headers)),
      );
    } catch {
      user = undefined;
    }
    if (!user) json(res, 401, { message: "not signed in" });
    return user;
  };

  const settings = settingsChannels(
    store,
    json,
    signedIn,
    bodyOf,
    readMultipart,
  );
  const opsStats = opsStatsChannel(store, json, signedIn);

  return async (req, res, url) => {
    const path = url.pathname;
    if (await settings(req, res, url)) return true;
    if (opsStats(req, res, url)) return true;
    if (await speech.transcribe(req, res, url, signedIn, bodyOf)) return true;
    if (req.method === "GET" && path === "/api/v1/sync/events") {
      const user = signedIn(req, res);
      if (user) doorbell.open(user, res);
      return true;
    }
    if (req.method === "GET" && path.startsWith("/file/attachments/")) {
      const user = signedIn(req, res);
      if (!user) return true;
      const [id] = path.slice("/file/attachments/".length).split("/");
      const entry = store.attachments.get(`attachments/${id}`);
      if (!entry || entry.creator !== user)
        json(res, 404, { message: "file not found" });
      else {
        const { type, bytes } = rendition(
          entry,
          url.searchParams.get("thumbnail"),
        );
        res
          .writeHead(200, {
            "content-type": type,
            "content-length": bytes.length,
          })
          .end(bytes);
      }
      return true;
    }
    if (req.method === "POST" && path === "/api/v1/ai/transcribe/defer") {
      const user = signedIn(req, res);
      if (!user) return true;
      let name = "";
      try {
        name = String(
          JSON.parse((await bodyOf(req)).toString()).attachment ?? "",
        );
      } catch {
        json(res, 400, {
          message: "defer transcription: the body is not JSON",
        });
        return true;
      }
      const entry = store.attachments.get(name);
      if (!entry || entry.creator !== user)
        json(res, 404, { message: `attachment not found: ${name}` });
      else {
        // Transcribed a moment later, as a real service does in the background.
        entry.attachment.voiceTranscriptPending = true;
        const heard = speech.deferredText(entry.bytes);
        setTimeout(async () => {
          entry.attachment.voiceTranscript = await heard;
          entry.attachment.voiceTranscriptPending = false;
        }, DEFERRED_TRANSCRIPTION_MS);
        json(res, 200, {});
      }
      return true;
    }
    if (req.method === "POST" && path === "/upload/attachment") {
      const user = signedIn(req, res);
      if (!user) return true;
      const form = readMultipart(
        req.headers["content-type"],
        await bodyOf(req),
      );
      const file = form.get("file");
      if (file?.filename === undefined) {
        json(res, 400, { message: 'upload: the part "file" is missing' });
        return true;
      }
      const duration = Number(
        form.get("voice_duration_seconds")?.bytes.toString() ?? 0,
      );
      const attachment = addAttachment(store, user, {
        filename: file.filename,
        type: file.type,
        bytes: new Uint8Array(file.bytes),
        voiceDurationSeconds: Number.isFinite(duration)
          ? Math.round(duration)
          : 0,
      });
      json(res, 200, toJson(pb.AttachmentSchema, attachment));
      return true;
    }
    if (req.method === "POST" && path === "/api/v1/activity") {
      const user = signedIn(req, res);
      if (!user) return true;
      noteUsage(
        store,
        user,
        await bodyOf(req),
        String(req.headers["x-client-platform"] ?? ""),
      );
      res.writeHead(204).end();
      return true;
    }
    if (req.method === "GET" && path === "/api/v1/reading-ai/relations-sync") {
      if (!signedIn(req, res)) return true;
      const since = Number(url.searchParams.get("since") ?? 0) || 0;
      const relations = store.readingRelations.filter(
        (r) => (r.updatedTs ?? 0) > since,
      );
      const maxTs = Math.max(since, ...relations.map((r) => r.updatedTs ?? 0));
      json(res, 200, { relations, maxTs });
      return true;
    }
    return false;
  };
}

const THUMBNAIL_TIERS = new Set(["256", "640", "1280"]);

const PNG_SIGNATURE = Buffer.from([
  0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a,
]);

/**
 * The bytes a file address answers: the original, also for a thumbnail tier of a real picture (the
 * double renders no smaller copies, as a service does for a picture within the tier). Bytes typed as
 * a picture that are none answer a tier with a small grey square, so that a client can tell a tier
 * from the original.
 * @param {{attachment: any, bytes: Uint8Array}} entry @param {string | null} tier
 */
function rendition(entry, tier) {
  const type = String(entry.attachment.type ?? "");
  const picture =
    Buffer.from(entry.bytes.subarray(0, PNG_SIGNATURE.length)).equals(
      PNG_SIGNATURE,
    ) || isJpeg(entry.bytes);
  if (
    tier === null ||
    !THUMBNAIL_TIERS.has(tier) ||
    !type.startsWith("image/") ||
    picture
  )
    return { type, bytes: entry.bytes };
  return { type: "image/png", bytes: solidPng(4, 4, [128, 128, 128]) };
}

/** @param {Uint8Array} bytes */
const isJpeg = (bytes) =>
  bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;

/** @param {import("node:http").IncomingMessage} req @returns {Promise<Buffer>} */
async function bodyOf(req) {
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  return Buffer.concat(chunks);
}
