// Services whose records the double does not keep: signed-in callers get empty answers, so
// that screens reading them at start-up work against it.
import { connect, pb } from "../deps.mjs";
import { maskPaths } from "./mask.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;

/** The link the double gives for the assistant's chat. */
export const ASSISTANT_OPEN_URL = "https://work.wechat.quilvane.invalid/kf/quilvane";

/** @param {import("../store.mjs").Store} store */
export function minorServices(store) {
  /** @param {any} answer */
  const empty = (answer = {}) => (/** @type {any} */ _req, /** @type {any} */ ctx) => {
    requireUser(store, ctx.requestHeader);
    return answer;
  };
  return {
    activity: { listActivities: empty() },
    readingSync: { listReadingSources: empty() },
    shortcut: { listShortcuts: empty() },
    identityProvider: identityProviders(store),
    wechatAssistant: {
      /** Bound once the user's WeChat binding holds the union id. @param {any} _req @param {any} ctx */
      getWechatAssistantStatus(_req, ctx) {
        const binding = store.wechatBindings.get(requireUser(store, ctx.requestHeader));
        const bound = binding?.unionidReady === true;
        return { bound, boundTs: bound ? BigInt(binding.boundTs) : 0n, openUrl: ASSISTANT_OPEN_URL };
      },
    },
    board: {
      /** @param {any} req @param {any} ctx */
      getBoard(req, ctx) {
        const user = requireUser(store, ctx.requestHeader);
        return store.boards.get(`${user}|${req.name}`) ?? { name: req.name };
      },
      /** @param {any} req @param {any} ctx */
      updateBoard(req, ctx) {
        const user = requireUser(store, ctx.requestHeader);
        const board = { ...req.board, updateTime: undefined };
        store.boards.set(`${user}|${req.board.name}`, board);
        return board;
      },
    },
  };
}

/** @param {import("../store.mjs").Store} store @param {any} ctx only an administrator gets past */
export function requireAdmin(store, ctx) {
  if (store.users.get(requireUser(store, ctx.requestHeader))?.user.role !== pb.User_Role.ADMIN) {
    throw new ConnectError("permission denied", Code.PermissionDenied);
  }
}

/** The sign-in providers an administrator keeps. Their secrets are kept but never sent back. @param {import("../store.mjs").Store} store */
function identityProviders(store) {
  const providers = store.identityProviders;
  /** @param {any} ctx */
  const admin = (ctx) => requireAdmin(store, ctx);
  /** @param {any} provider a copy without the secrets */
  const withoutSecrets = (provider) => {
    const copy = structuredClone(provider);
    const config = copy.config?.config;
    if (config?.case === "oauth2Config") config.value.clientSecret = "";
    if (config?.case === "wechatConfig") Object.assign(config.value, { webAppSecret: "", mobileAppSecret: "", mpAppSecret: "" });
    return copy;
  };
  /** @param {any} config @param {any} stored an empty secret keeps the stored one */
  const keepSecrets = (config, stored) => {
    const [now, was] = [config?.config, stored?.config];
    if (!now || now.case !== was?.case) return config;
    for (const key of ["clientSecret", "webAppSecret", "mobileAppSecret", "mpAppSecret"]) {
      if (key in now.value && !now.value[key]) now.value[key] = was.value[key] ?? "";
    }
    return config;
  };
  /** @param {string} name */
  const existing = (name) => {
    const provider = providers.get(name);
    if (!provider) throw new ConnectError(`identity provider not found: ${name}`, Code.NotFound);
    return provider;
  };
  return {
    /** Listed to everyone: the sign-in page shows the providers. */
    listIdentityProviders: () => ({ identityProviders: [...providers.values()].map(withoutSecrets) }),
    /** @param {any} req @param {any} ctx */
    createIdentityProvider(req, ctx) {
      admin(ctx);
      if (!req.identityProvider?.title) throw new ConnectError("title is required", Code.InvalidArgument);
      return withoutSecrets(store.addIdentityProvider(req.identityProvider));
    },
    /** @param {any} req @param {any} ctx */
    updateIdentityProvider(req, ctx) {
      admin(ctx);
      const stored = existing(req.identityProvider?.name ?? "");
      for (const path of maskPaths(req.updateMask, ["title", "identifier_filter", "config"])) {
        if (path === "title") stored.title = req.identityProvider.title;
        if (path === "identifier_filter") stored.identifierFilter = req.identityProvider.identifierFilter;
        if (path === "config") stored.config = keepSecrets(structuredClone(req.identityProvider.config), stored.config);
      }
      return withoutSecrets(stored);
    },
    /** @param {any} req @param {any} ctx */
    deleteIdentityProvider(req, ctx) {
      admin(ctx);
      existing(req.name);
      providers.delete(req.name);
      return {};
    },
  };
}
