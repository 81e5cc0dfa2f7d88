// The settings screens' plain HTTP side channels: note-import jobs, the two exports, the
// web-clip browser pairings and the AI provider settings. The double's import archive is a JSON
// text describing what it holds ({notes, cards, tags, images, attachmentBytes, unsupported});
// `fail` makes the upload answer that error, `startFail` the start, and a job runs to DONE on its
// next read after starting.
import { randomBytes } from "node:crypto";
import { pb } from "./deps.mjs";

/** @typedef {import("node:http").IncomingMessage} Req @typedef {import("node:http").ServerResponse} Res */

/**
 * @param {import("./store.mjs").Store & {importJobs?: Map<string, any>, clipBrowsers?: Map<string, any[]>}} store
 * @param {(res: Res, status: number, body: unknown) => void} json
 * @param {(req: Req, res: Res) => any} signedIn
 * @param {(req: Req) => Promise<Buffer>} bodyOf
 * @param {(type: string | undefined, body: Buffer) => Map<string, {filename?: string, bytes: Buffer}>} readMultipart
 */
export function settingsChannels(store, json, signedIn, bodyOf, readMultipart) {
  const jobs = (store.importJobs ??= new Map());
  const browsers = (store.clipBrowsers ??= new Map());
  const now = () => Math.floor(Date.now() / 1000);
  const JOBS = "/api/v1/import/jobs";
  /** The AI provider settings; the API key is kept but never answered. */
  const aiSettings = {
    baseUrl: "",
    apiKey: "",
    model: "",
    modelFast: "",
    visionModel: "",
    timeout: 30,
    systemPrompt: "",
    rateLimit: 30,
    enabled: false,
  };

  /** @param {Res} res @param {any} job @param {string} user */
  const own = (res, job, user) => {
    if (job && job.creator === user) return true;
    json(res, 404, { code: "import_failed", message: "job not found" });
    return false;
  };
  const publicJob = (/** @type {any} */ { creator, plan, ...job }) => job;

  /** @param {Req} req @param {Res} res @param {URL} url */
  return async (req, res, url) => {
    const path = url.pathname;
    if (path.startsWith(JOBS)) {
      const user = signedIn(req, res);
      if (!user) return true;
      const rest = path.slice(JOBS.length);
      if (req.method === "GET" && rest === "/latest") {
        const mine = [...jobs.values()].filter((j) => j.creator === user);
        json(res, 200, mine.length ? publicJob(mine[mine.length - 1]) : null);
        return true;
      }
      if (req.method === "POST" && rest === "") {
        const file = readMultipart(
          req.headers["content-type"],
          await bodyOf(req),
        ).get("file");
        if (!file?.filename)
          return (
            json(res, 400, {
              code: "import_failed",
              message: 'upload: the part "file" is missing',
            }),
            true
          );
        let plan;
        try {
          plan = JSON.parse(file.bytes.toString("utf8"));
        } catch {
          plan = {
            fail: {
              status: 422,
              code: "unrecognized_archive",
              message: "not an archive",
            },
          };
        }
        if (plan.fail)
          return (json(res, plan.fail.status ?? 400, plan.fail), true);
        const job = {
          id: randomBytes(6).toString("hex"),
          creator: user,
          plan,
          source: url.searchParams.get("source") ?? "",
          status: "PENDING",
          filename: file.filename,
          archiveSize: file.bytes.length,
          totalNotes: plan.notes ?? 0,
          totalCards: plan.cards ?? plan.notes ?? 0,
          totalTags: plan.tags ?? 0,
          totalImages: plan.images ?? 0,
          totalAttachmentBytes: plan.attachmentBytes ?? 0,
          existingCards: 0,
          unsupported: plan.unsupported ?? [],
          processedNotes: 0,
          processedCards: 0,
          skippedCards: 0,
          updatedTs: now(),
        };
        jobs.set(job.id, job);
        json(res, 200, publicJob(job));
        return true;
      }
      const [, id, action] = rest.split("/");
      const job = jobs.get(decodeURIComponent(id ?? ""));
      if (!own(res, job, user)) return true;
      if (req.method === "GET" && action === undefined) {
        if (job.status === "RUNNING") {
          Object.assign(job, {
            status: "DONE",
            processedNotes: job.totalNotes,
            processedCards: job.totalCards,
            finishedTs: now(),
            firstMemoUid: "imported1",
          });
        }
        json(res, 200, publicJob(job));
        return true;
      }
      if (req.method === "POST" && action === "start") {
        const options = JSON.parse(
          (await bodyOf(req)).toString("utf8") || "{}",
        );
        const fail = job.plan.startFail;
        if (
          fail &&
          !(fail.code === "storage_quota_exceeded" && options.skipAttachments)
        )
          return (json(res, fail.status ?? 400, fail), true);
        Object.assign(job, {
          status: "RUNNING",
          keepCreatedTs: options.keepCreatedTs,
          skipAttachments: options.skipAttachments,
          updatedTs: now(),
        });
        json(res, 200, publicJob(job));
        return true;
      }
      if (req.method === "POST" && action === "cancel") {
        Object.assign(job, { status: "CANCELED", finishedTs: now() });
        json(res, 200, publicJob(job));
        return true;
      }
      return false;
    }
    if (
      req.method === "GET" &&
      (path === "/api/v1/export/rarid" || path === "/api/v1/export/full")
    ) {
      const user = signedIn(req, res);
      if (!user) return true;
      res.writeHead(200, { "content-type": "application/zip" });
      for (const { memo } of store.rarid.values()) {
        if (memo.creator === user)
          res.write(`# ${memo.name}\n\n${memo.content ?? ""}\n\n`);
      }
      res.end();
      return true;
    }
    if (
      path === "/api/v1/ai/settings" ||
      path === "/api/v1/ai/test-connection"
    ) {
      const user = signedIn(req, res);
      if (!user) return true;
      if (store.users.get(user)?.user.role !== pb.User_Role.ADMIN)
        return (json(res, 403, { message: "permission denied" }), true);
      if (req.method === "GET" && path === "/api/v1/ai/settings")
        return (json(res, 200, { ...aiSettings, apiKey: "" }), true);
      const body = JSON.parse((await bodyOf(req)).toString("utf8") || "{}");
      if (req.method === "PATCH" && path === "/api/v1/ai/settings") {
        Object.assign(aiSettings, body);
        return (json(res, 200, { ...aiSettings, apiKey: "" }), true);
      }
      if (req.method === "POST" && path === "/api/v1/ai/test-connection") {
        const ok = typeof body.model === "string" && body.model !== "";
        return (
          json(
            res,
            200,
            ok
              ? {
                  success: true,
                  message: "ok",
                  durationMs: 12,
                  modelAvailable: true,
                  modelInfo: { name: body.model },
                }
              : {
                  success: false,
                  message: "no model",
                  errorCode: "model_missing",
                },
          ),
          true
        );
      }
    }
    if (
      path === "/api/v1/clip-browsers" ||
      path.startsWith("/api/v1/clip-browsers/")
    ) {
      const user = signedIn(req, res);
      if (!user) return true;
      const mine = browsers.get(user) ?? [];
      browsers.set(user, mine);
      if (req.method === "GET" && path === "/api/v1/clip-browsers")
        return (json(res, 200, { browsers: mine }), true);
      if (req.method === "POST" && path === "/api/v1/clip-browsers") {
        const { code } = JSON.parse(
          (await bodyOf(req)).toString("utf8") || "{}",
        );
        if (typeof code !== "string" || !/^[A-Z0-9]{8}$/.test(code))
          return (json(res, 400, { message: "invalid pairing code" }), true);
        const browser = {
          id: randomBytes(4).toString("hex"),
          name: `Browser ${code.slice(0, 2)}`,
          createdAt: now(),
        };
        mine.push(browser);
        json(res, 200, { browser });
        return true;
      }
      if (req.method === "DELETE") {
        const id = decodeURIComponent(
          path.slice("/api/v1/clip-browsers/".length),
        );
        const at = mine.findIndex((b) => b.id === id);
        if (at < 0)
          return (json(res, 404, { message: "browser not found" }), true);
        mine.splice(at, 1);
        res.writeHead(204).end();
        return true;
      }
    }
    return false;
  };
}
