// The AI speech side channels: the live speech-to-text socket "/api/v1/ai/stt/realtime" and the
// batch transcription "POST /api/v1/ai/transcribe". The socket reads out a scripted text, a word for
// every few audio frames it receives (a recogniser run per recording could not keep up with it). The
// batch request, and the deferred transcription of a stored recording, recognise the English spoken
// in the recording, unless a test scripted their text; when nothing is recognised they answer the
// script (or a scripted "ai_…" failure). Both keep a log of what they were sent.
import { readMultipart } from "./multipart.mjs";
import { webImport } from "./deps.mjs";
import { recognise } from "./recognise.mjs";

const { WebSocketServer } = await webImport("ws");

/**
 * @typedef {object} SpeechScript
 * @property {string} text              what the speaker says; sentences end with ".", "?" or "!"
 * @property {number} framesPerWord      audio frames heard per word read out
 * @property {number} [closeAfterFrames] the socket closes (1011) after this many frames
 * @property {{status: number, code: string, message: string}} [transcribeError] every batch request fails so
 * @property {string} [transcribeText]   the batch answer in place of the text
 * @property {boolean} scripted          a test set the text or the batch answer: nothing is recognised
 */

/** @returns {SpeechScript} */
const defaultScript = () => ({
  text: "Hello from the voice double. This is the second sentence.",
  framesPerWord: 3,
  scripted: false,
});

/** The sentences of a text, each as its words. @param {string} text */
const sentencesOf = (text) =>
  (text.match(/[^.?!]+[.?!]?/g) ?? [])
    .map((s) => s.trim().split(/\s+/).filter(Boolean))
    .filter((w) => w.length > 0);

/**
 * @param {() => import("./store.mjs").Store} store the current store (a reset replaces it)
 * @param {boolean} testMode the echo socket "/__echo" exists only in test mode
 */
export function speechChannels(store, testMode) {
  let script = defaultScript();
  /** @type {{session: string, frames: number, bytes: number, finished: boolean, closedEarly: boolean}[]} */
  let sessions = [];
  /** @type {{mode?: string, session?: string, seq?: string, context?: string, filename?: string, type: string, size: number, header: string}[]} */
  let transcriptions = [];
  const sockets = new WebSocketServer({ noServer: true });

  /** The transcript of a recording: what was heard in it, else the script's. @param {Uint8Array} bytes */
  const transcriptOf = async (bytes) => {
    const scripted = script.transcribeText ?? script.text;
    if (script.scripted) return scripted;
    return (await recognise(Buffer.from(bytes))) || scripted;
  };

  /** The user of an access token, or none. @param {string | null} token */
  const userOf = (token) => {
    const session = token ? store().accessTokens.get(token) : undefined;
    return session && session.expiresMs > Date.now() ? session.user : undefined;
  };

  /** @param {any} ws */
  const realtime = (ws) => {
    const sentences = sentencesOf(script.text);
    const { framesPerWord, closeAfterFrames } = script;
    const log = {
      session: "",
      frames: 0,
      bytes: 0,
      finished: false,
      closedEarly: false,
    };
    sessions.push(log);
    let sentence = 0;
    let word = 0;
    /** @type {string[]} */
    const finals = [];
    let paused = false;
    const send = (/** @type {object} */ message) =>
      ws.readyState === ws.OPEN && ws.send(JSON.stringify(message));
    const readOn = () => {
      const words = sentences[sentence];
      if (!words) return;
      word += 1;
      const text = words.slice(0, word).join(" ");
      const isFinal = word === words.length;
      send({ type: "partial", text, isFinal });
      if (!isFinal) return;
      finals.push(text);
      sentence += 1;
      word = 0;
    };
    ws.on("message", (data, binary) => {
      if (binary) {
        if (paused) return;
        log.frames += 1;
        log.bytes += /** @type {Buffer} */ (data).length;
        if (closeAfterFrames !== undefined && log.frames >= closeAfterFrames) {
          log.closedEarly = true;
          return ws.close(1011, "double: closed mid-stream");
        }
        if (log.frames % framesPerWord === 0) readOn();
        return;
      }
      let message;
      try {
        message = JSON.parse(data.toString());
      } catch {
        return;
      }
      if (message.type === "start") {
        log.session = String(message.session ?? "");
        send({ type: "ready" });
      } else if (message.type === "pause") paused = true;
      else if (message.type === "resume") paused = false;
      else if (message.type === "finish") {
        log.finished = true;
        send({ type: "done", text: finals.join(" ") });
        ws.close(1000);
      }
    });
  };

  /** Answers every message with itself, for round-trip measurements. @param {any} ws */
  const echo = (ws) =>
    ws.on("message", (data, binary) => ws.send(data, { binary }));

  return {
    /**
     * Takes the upgrade of a socket path; false when the path is not one of ours.
     * @param {import("node:http").IncomingMessage} req @param {import("node:stream").Duplex} socket @param {Buffer} head
     */
    upgrade(req, socket, head) {
      const url = new URL(req.url ?? "/", "http://service.invalid");
      const handler =
        url.pathname === "/api/v1/ai/stt/realtime"
          ? realtime
          : testMode && url.pathname === "/__echo"
            ? echo
            : undefined;
      if (!handler) return false;
      if (
        handler === realtime &&
        !userOf(url.searchParams.get("access_token"))
      ) {
        socket.end("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n");
        return true;
      }
      sockets.handleUpgrade(req, socket, head, handler);
      return true;
    },

    /**
     * The batch transcription; false for any other request.
     * @param {import("node:http").IncomingMessage} req @param {import("node:http").ServerResponse} res @param {URL} url
     * @param {(req: import("node:http").IncomingMessage, res: import("node:http").ServerResponse) => string | undefined} signedIn
     * @param {(req: import("node:http").IncomingMessage) => Promise<Buffer>} bodyOf
     */
    async transcribe(req, res, url, signedIn, bodyOf) {
      if (req.method !== "POST" || url.pathname !== "/api/v1/ai/transcribe")
        return false;
      if (!signedIn(req, res)) return true;
      const form = readMultipart(
        req.headers["content-type"],
        await bodyOf(req),
      );
      const field = (/** @type {string} */ name) =>
        form.get(name)?.bytes.toString();
      const file = form.get("file");
      const answer = (
        /** @type {number} */ status,
        /** @type {unknown} */ body,
      ) =>
        res
          .writeHead(status, { "content-type": "application/json" })
          .end(JSON.stringify(body));
      if (!file)
        return (
          answer(400, {
            code: "ai_parse",
            message: 'transcribe: the part "file" is missing',
          }),
          true
        );
      transcriptions.push({
        mode: field("mode"),
        session: field("session"),
        seq: field("seq"),
        context: field("context"),
        filename: file.filename,
        type: file.type,
        size: file.bytes.length,
        header: file.bytes.subarray(0, 12).toString("latin1"),
      });
      const failure = script.transcribeError;
      if (failure)
        return (
          answer(failure.status, {
            code: failure.code,
            message: failure.message,
          }),
          true
        );
      answer(200, { text: await transcriptOf(file.bytes) });
      return true;
    },

    /** What a deferred transcription of a stored recording comes to: the batch answer. */
    deferredText: transcriptOf,
    /** Control: replaces the script (unset fields take their defaults). @param {Partial<SpeechScript>} next */
    setScript(next) {
      const scripted =
        next.text !== undefined || next.transcribeText !== undefined;
      script = { ...defaultScript(), ...next, scripted };
    },
    /** Control: what the socket and the batch requests were sent. */
    log: () => ({ sessions, transcriptions }),
    reset() {
      script = defaultScript();
      sessions = [];
      transcriptions = [];
      for (const ws of sockets.clients) ws.terminate();
    },
    close: () => {
      for (const ws of sockets.clients) ws.terminate();
      sockets.close();
    },
  };
}
