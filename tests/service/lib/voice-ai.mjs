// The voice AI side channels: the streamed polish "POST /api/v1/ai/voice/polish" (server-sent
// events), the summary and mind map "POST /api/v1/ai/voice/summary" and "…/mindmap" (JSON), the
// voice-edit interpreter "POST /api/v1/ai/voice/edit" and "POST /api/v1/ai/voice-command/dismiss".
// Nothing is understood: each answers what its script says and logs the bodies it was sent.
import { optionalUser } from "./services/session.mjs";

/**
 * @typedef {{status: number, code?: string, message?: string}} Refusal
 * @typedef {object} VoiceAiScript
 * @property {{commandTags?: {name: string}[], commandTodos?: string[]}} [stage1] the polish's first event
 * @property {{title?: string, note?: string, inferredTags?: {name: string}[], inferredTodos?: string[]}} [done]
 *   the polish's `done` data (by default a note made of the text sent)
 * @property {"done" | "no-done" | "broken" | "error-event"} [polishMode] "no-done" ends without `done`;
 *   "broken" sends `stage1` and then cuts the connection; "error-event" sends an `error` event (code "ai_upstream")
 * @property {number} [polishDelayMs] a pause before `done`
 * @property {Refusal} [polishError] the polish request is refused so
 * @property {unknown} [summary] the summary answer (a valid one of the text by default)
 * @property {Refusal} [summaryError]
 * @property {unknown} [mindmap] the mind map answer
 * @property {Refusal} [mindmapError]
 * @property {unknown} [edit] the voice-edit operation (`{op: "unresolved"}` by default)
 * @property {Refusal} [editError]
 */

/** @param {string} text */
const defaultSummary = (text) => ({
  gist: `Gist of ${text.slice(0, 20)}`,
  points: ["First point: from the double", "Second point: also from the double"],
});

/** @param {string} text */
const defaultMindmap = (text) => ({
  root: text.slice(0, 12) || "Root",
  branches: [
    { title: "One", children: ["a", "b"] },
    { title: "Two", children: ["c"] },
  ],
});

/** @param {() => import("./store.mjs").Store} store the current store (a reset replaces it) */
export function voiceAiChannels(store) {
  /** @type {VoiceAiScript} */
  let script = {};
  /** @type {{path: string, body: any}[]} */
  let requests = [];

  /** @param {import("node:http").ServerResponse} res @param {number} status @param {unknown} body */
  const json = (res, status, body) =>
    res.writeHead(status, { "content-type": "application/json" }).end(JSON.stringify(body));

  /** @param {import("node:http").ServerResponse} res @param {Refusal} refusal */
  const refuse = (res, refusal) =>
    json(res, refusal.status, { code: refusal.code ?? "", message: refusal.message ?? "" });

  /** @param {import("node:http").ServerResponse} res @param {string} text */
  const polish = async (res, text) => {
    if (script.polishError) return refuse(res, script.polishError);
    res.writeHead(200, { "content-type": "text/event-stream", "cache-control": "no-cache" });
    const send = (/** @type {string} */ event, /** @type {unknown} */ data) =>
      res.write(`event: ${event}\ndata: ${JSON.stringify(data)}\n\n`);
    send("stage1", script.stage1 ?? { commandTags: [], commandTodos: [] });
    const mode = script.polishMode ?? "done";
    if (mode === "broken") return void res.socket?.destroy();
    if (mode === "error-event") return void (send("error", { code: "ai_upstream" }), res.end());
    if (mode === "done") {
      if (script.polishDelayMs) await new Promise((r) => setTimeout(r, script.polishDelayMs));
      send("done", script.done ?? { title: "", note: `Tidied: ${text}`, inferredTags: [], inferredTodos: [] });
    }
    res.end();
  };

  /** @type {Record<string, (res: import("node:http").ServerResponse, body: any) => unknown>} */
  const handlers = {
    "/api/v1/ai/voice/polish": (res, body) => polish(res, String(body.text ?? "")),
    "/api/v1/ai/voice/summary": (res, body) =>
      script.summaryError ? refuse(res, script.summaryError) : json(res, 200, script.summary ?? defaultSummary(String(body.text ?? ""))),
    "/api/v1/ai/voice/mindmap": (res, body) =>
      script.mindmapError ? refuse(res, script.mindmapError) : json(res, 200, script.mindmap ?? defaultMindmap(String(body.text ?? ""))),
    "/api/v1/ai/voice/edit": (res) => (script.editError ? refuse(res, script.editError) : json(res, 200, script.edit ?? { op: "unresolved" })),
    "/api/v1/ai/voice-command/dismiss": (res) => json(res, 200, {}),
  };

  return {
    /**
     * Answers one of the voice AI requests; false for any other request.
     * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res @param {URL} url
     */
    async handle(req, res, url) {
      const handler = handlers[url.pathname];
      if (req.method !== "POST" || !handler) return false;
      let user;
      try {
        user = optionalUser(store(), new Headers(/** @type {Record<string, string>} */ (req.headers)));
      } catch {
        user = undefined;
      }
      if (!user) return (json(res, 401, { message: "not signed in" }), true);
      let text = "";
      for await (const chunk of req) text += chunk;
      let body = {};
      try {
        body = text ? JSON.parse(text) : {};
      } catch {
        return (json(res, 400, { code: "invalid_request", message: "body is not JSON" }), true);
      }
      requests.push({ path: url.pathname, body });
      await handler(res, body);
      return true;
    },
    /** Control: replaces the script. @param {VoiceAiScript} next */
    setScript(next) {
      script = next ?? {};
    },
    /** Control: the requests received, in order. */
    log: () => ({ requests }),
    reset() {
      script = {};
      requests = [];
    },
  };
}
