// One instance of the double: the service listener (Connect + side channels + control) and the
// update listener, over a store that `reset` replaces.
import { createServer } from "node:http";
import { readFileSync } from "node:fs";
import { connectNode } from "./deps.mjs";
import { cors } from "./cors.mjs";
import { controlEndpoints } from "./control.mjs";
import { Doorbell } from "./doorbell.mjs";
import { Faults } from "./faults.mjs";
import { restChannels } from "./rest.mjs";
import { routes } from "./routes.mjs";
import { speechChannels } from "./speech.mjs";
import { Store } from "./store.mjs";
import { voiceAiChannels } from "./voice-ai.mjs";
import { UpdateFiles } from "./update-server.mjs";

/** @param {string} name */
const fixture = (name) => JSON.parse(readFileSync(new URL(`../fixtures/${name}.json`, import.meta.url), "utf8"));
const TEST_FIXTURE = fixture("test");
/** The reset fixtures by name; "wechat" adds a WeChat sign-in provider and alice's WeChat binding. */
const FIXTURES = { test: TEST_FIXTURE, empty: {}, wechat: { ...TEST_FIXTURE, ...fixture("wechat") } };

/**
 * @param {{demo?: any, controlToken?: string, updateKey?: string}} options
 *   demo: the demo's seed data (no control endpoints then); controlToken: enables the control endpoints;
 *   updateKey: the build's update-key.secret.json, which signs the releases of the control action `release`
 */
export function createApp(options) {
  const doorbell = new Doorbell();
  const faults = new Faults();
  const updates = new UpdateFiles(options.updateKey);
  const instance = { demo: options.demo !== undefined, url: "" };
  /** @type {{store: Store, connect: (req: any, res: any) => void, rest: ReturnType<typeof restChannels>}} */
  let current;
  const speech = speechChannels(
    () => current.store,
    options.controlToken !== undefined,
  );
  const voiceAi = voiceAiChannels(() => current.store);

  /** @param {any} data @param {number} [ttl] */
  const load = (data, ttl) => {
    const store = new Store();
    if (ttl) store.accessTtlSeconds = ttl;
    store.seed(data);
    const handler = connectNode.connectNodeAdapter({
      routes: routes(store, (user) => doorbell.ring(user), instance),
      interceptors: [
        (next) => async (req) => {
          const fault = faults.take(new URL(req.url).pathname, "code");
          if (fault) throw Faults.error(fault);
          return next(req);
        },
      ],
    });
    current = {
      store,
      connect: handler,
      rest: restChannels(store, doorbell, speech),
    };
  };
  load(options.demo ?? TEST_FIXTURE);

  // Requests being answered right now (doorbell streams excepted once closed): a reset waits for
  // them, so a call of the last test never lands in the fresh state.
  /** @type {Set<Promise<void>>} */
  const answering = new Set();
  /** @param {import("node:http").ServerResponse} res */
  const track = (res) => {
    const done = new Promise((resolve) => res.once("close", resolve)).then(
      () => void answering.delete(done),
    );
    answering.add(done);
  };

  const control =
    options.controlToken === undefined
      ? undefined
      : controlEndpoints(options.controlToken, {
          reset: async ({ fixture, accessTokenTtlSeconds }) => {
            doorbell.closeAll();
            while (answering.size) await Promise.all(answering);
            faults.pending = [];
            speech.reset();
            voiceAi.reset();
            load(
              FIXTURES[/** @type {keyof typeof FIXTURES} */ (fixture ?? "test")] ?? TEST_FIXTURE,
              accessTokenTtlSeconds,
            );
          },
          seed: (data) => current.store.seed(data),
          fail: (fault) => faults.add(fault),
          held: () => faults.held,
          faults: () => faults.pending.map(({ path, times }) => ({ path, times })),
          rarid: () =>
            [...current.store.rarid.values()].map(({ memo }) => ({
              name: memo.name,
              content: memo.content ?? "",
            })),
          ping: (user) => doorbell.ring(user),
          updateFiles: (files) => updates.set(files),
          release: (release) => updates.release(release),
          speech: (script) => speech.setScript(script),
          speechLog: () => speech.log(),
          voiceAi: (script) => voiceAi.setScript(script),
          voiceAiLog: () => voiceAi.log(),
        });

  const service = createServer(async (req, res) => {
    const url = new URL(req.url ?? "/", "http://service.invalid");
    try {
      if (cors(req, res)) return;
      if (control && (await control(req, res, url))) return;
      track(res);
      const fault = faults.take(url.pathname, "status");
      if (fault)
        return void res
          .writeHead(
            /** @type {number} */ (fault.status),
            fault.type ? { "content-type": fault.type } : {},
          )
          .end(fault.body ?? "");
      await faults.delay(url.pathname);
      if (await voiceAi.handle(req, res, url)) return;
      if (await current.rest(req, res, url)) return;
      current.connect(req, res);
    } catch (error) {
      if (!res.headersSent)
        res.writeHead(500, { "content-type": "text/plain" });
      res.end(
        `service double: ${error instanceof Error ? error.message : String(error)}`,
      );
    }
  });
  // An idle kept-alive connection outlives a client's pause between two calls on a busy machine: a
  // request written into a connection the server is closing fails with EPIPE, and a POST is not retried.
  service.keepAliveTimeout = 65_000;
  service.on("upgrade", (req, socket, head) => {
    if (!speech.upgrade(req, socket, head)) socket.destroy();
  });
  const update = createServer((req, res) => {
    if (cors(req, res)) return;
    updates.serve(req, res, new URL(req.url ?? "/", "http://update.invalid"));
  });

  return {
    service,
    update,
    /** @param {string} url */
    setInstanceUrl: (url) => void (instance.url = url),
    /** @param {string} url */
    setUpdateUrl: (url) => void (updates.baseUrl = url),
    close: () => {
      doorbell.closeAll();
      speech.close();
      service.closeAllConnections();
      update.closeAllConnections();
      service.close();
      update.close();
    },
  };
}
