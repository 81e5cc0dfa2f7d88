// For tests: start a double in its own process, learn its addresses, drive its control endpoints.
import { spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { createInterface } from "node:readline";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

// Joined as a path: a browser-like test environment rewrites `new URL(..., import.meta.url)`.
const SERVER = join(dirname(fileURLToPath(import.meta.url)), "server.mjs");

/**
 * @param {{port?: number, updatePort?: number}} [options] ports default to free ones (0)
 */
export async function startService(options = {}) {
  const controlToken = randomBytes(16).toString("hex");
  const args = [
    SERVER,
    "--port",
    String(options.port ?? 0),
    "--update-port",
    String(options.updatePort ?? 0),
    "--control-token",
    controlToken,
  ];
  const child = spawn(process.execPath, args, {
    stdio: ["ignore", "pipe", "pipe"],
  });
  let stderr = "";
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const first = await new Promise((resolve, reject) => {
    createInterface({ input: child.stdout }).once("line", resolve);
    child.once("exit", (code) =>
      reject(new Error(`service double exited (${code}): ${stderr.trim()}`)),
    );
  });
  const { serviceUrl, updateUrl } = JSON.parse(/** @type {string} */ (first));

  /** @param {string} action @param {unknown} [body] */
  const control = async (action, body = {}) => {
    const res = await fetch(`${serviceUrl}/__control/${action}`, {
      method: "POST",
      headers: {
        "content-type": "application/json",
        "x-control-token": controlToken,
      },
      body: JSON.stringify(body),
    });
    const answer = await res.json();
    if (!res.ok) throw new Error(`control ${action}: ${answer.message}`);
    return answer;
  };

  return {
    /** @type {string} */ url: serviceUrl,
    /** @type {string} */ updateUrl,
    controlToken,
    /** @param {{fixture?: "test" | "empty" | "wechat", accessTokenTtlSeconds?: number}} [opts] */
    reset: (opts) => control("reset", opts),
    /** @param {any} data */
    seed: (data) => control("seed", data),
    /** @param {{path?: string, code?: string, status?: number, message?: string, times?: number}} fault */
    fail: (fault) => control("fail", fault),
    /** How many requests wait out a delay right now. */
    held: () => control("held").then((a) => /** @type {number} */ (a.held)),
    /** @param {string} [user] */
    ping: (user) => control("ping", { user }).then((a) => a.rang),
    /** @param {Record<string, unknown>} files */
    setUpdateFiles: (files) => control("update", { files }),
    /** Replaces the speech script of the live socket and the batch transcription. @param {Record<string, unknown>} script */
    speech: (script) => control("speech", script),
    /** What the live socket and the batch transcription were sent. */
    speechLog: () => control("speech-log"),
    /** Replaces the script of the voice AI requests (polish, summary, mind map, edit). @param {Record<string, unknown>} script */
    voiceAi: (script) => control("voice-ai", script),
    /** The voice AI requests received: `{requests: [{path, body}]}`. */
    voiceAiLog: () => control("voice-ai-log"),
    /** Signs in with a password; answers the access token. @param {string} username @param {string} password */
    async signIn(username, password) {
      const res = await fetch(
        `${serviceUrl}/lumbrel.api.v1.AuthService/SignIn`,
        {
          method: "POST",
          headers: { "content-type": "application/json" },
          body: JSON.stringify({ passwordCredentials: { username, password } }),
        },
      );
      const answer = await res.json();
      if (!res.ok) throw new Error(`sign in: ${answer.message}`);
      return /** @type {string} */ (answer.accessToken);
    },
    stop: () =>
      new Promise((resolve) => {
        child.once("exit", resolve);
        child.kill("SIGTERM");
      }),
  };
}

/** The test fixture's accounts. */
export const testUsers = {
  alice: {
    name: "users/1",
    username: "alice",
    password: "alice-test-password",
  },
  bob: { name: "users/2", username: "bob", password: "bob-test-password" },
};
