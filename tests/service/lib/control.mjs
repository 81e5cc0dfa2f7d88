// Test-control endpoints under "/__control/": present only in the test mode, and answering only
// to the control token that the test runner passes (header "X-Control-Token").
import { timingSafeEqual } from "node:crypto";

/**
 * @typedef {object} ControlTarget
 * @property {(options: {fixture?: string, accessTokenTtlSeconds?: number}) => Promise<void>} reset
 * @property {(data: any) => any} seed
 * @property {(fault: any) => void} fail
 * @property {() => number} held
 * @property {() => {path: string, times: number}[]} faults
 * @property {() => {name: string, content: string}[]} rarid
 * @property {(user?: string) => number} ping
 * @property {(files: Record<string, unknown>) => void} updateFiles
 * @property {(release: any) => unknown} release
 * @property {(script: any) => void} speech
 * @property {() => unknown} speechLog
 * @property {(script: any) => void} voiceAi
 * @property {() => unknown} voiceAiLog
 */

/** @param {string} token @param {ControlTarget} target */
export function controlEndpoints(token, target) {
  const expected = Buffer.from(token);
  /** @param {unknown} given */
  const authorised = (given) =>
    typeof given === "string" &&
    given.length === token.length &&
    timingSafeEqual(Buffer.from(given), expected);

  /** @type {Record<string, (body: any) => unknown>} */
  const actions = {
    reset: async (body) => (await target.reset(body), {}),
    seed: (body) => target.seed(body),
    fail: (body) => (target.fail(body), {}),
    held: () => ({ held: target.held() }),
    faults: () => ({ faults: target.faults() }),
    rarid: () => ({ rarid: target.rarid() }),
    ping: (body) => ({ rang: target.ping(body.user) }),
    update: (body) => (target.updateFiles(body.files ?? {}), {}),
    release: (body) => target.release(body),
    speech: (body) => (target.speech(body), {}),
    "speech-log": () => target.speechLog(),
    "voice-ai": (body) => (target.voiceAi(body), {}),
    "voice-ai-log": () => target.voiceAiLog(),
  };

  /**
   * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res @param {URL} url
   * @returns {Promise<boolean>} true when the path is a control path (answered here)
   */
  return async (req, res, url) => {
    if (!url.pathname.startsWith("/__control/")) return false;
    const action = actions[url.pathname.slice("/__control/".length)];
    /** @param {number} status @param {unknown} body */
    const answer = (status, body) =>
      res
        .writeHead(status, { "content-type": "application/json" })
        .end(JSON.stringify(body));
    if (!authorised(req.headers["x-control-token"]))
      return (answer(403, { message: "control: wrong token" }), true);
    if (!action || req.method !== "POST")
      return (answer(404, { message: "control: no such action" }), true);
    try {
      const text = await readText(req);
      answer(200, await action(text ? JSON.parse(text) : {}));
    } catch (error) {
      answer(400, {
        message: error instanceof Error ? error.message : String(error),
      });
    }
    return true;
  };
}

/** @param {import("node:http").IncomingMessage} req */
async function readText(req) {
  let text = "";
  for await (const chunk of req) text += chunk;
  return text;
}
