// Each user's programmatic access: personal access tokens (the token text is answered once, at
// creation) and webhooks.
import { randomBytes } from "node:crypto";
import { connect, pb, protobuf } from "../deps.mjs";
import { randomId, tsFromSeconds } from "../store.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { create } = protobuf;

/** @type {WeakMap<object, {tokens: Map<string, any[]>, webhooks: Map<string, any[]>}>} */
const byStore = new WeakMap();

/** @param {import("../store.mjs").Store} store */
export function developerMethods(store) {
  if (!byStore.has(store)) byStore.set(store, { tokens: new Map(), webhooks: new Map() });
  const kept = /** @type {{tokens: Map<string, any[]>, webhooks: Map<string, any[]>}} */ (byStore.get(store));
  /** @param {Map<string, any[]>} map @param {string} parent @param {any} ctx */
  const listOf = (map, parent, ctx) => {
    const user = requireUser(store, ctx.requestHeader);
    if (parent !== user) throw new ConnectError(`user not found: ${parent}`, Code.NotFound);
    if (!map.has(user)) map.set(user, []);
    return /** @type {any[]} */ (map.get(user));
  };
  /** @param {Map<string, any[]>} map @param {string} name @param {any} ctx */
  const remove = (map, name, ctx) => {
    const list = listOf(map, name.split("/").slice(0, 2).join("/"), ctx);
    const at = list.findIndex((e) => e.name === name);
    if (at < 0) throw new ConnectError(`not found: ${name}`, Code.NotFound);
    list.splice(at, 1);
    return {};
  };
  return {
    /** @param {any} req @param {any} ctx */
    listPersonalAccessTokens(req, ctx) {
      return { personalAccessTokens: [...listOf(kept.tokens, req.parent, ctx)].reverse() };
    },
    /** @param {any} req @param {any} ctx */
    createPersonalAccessToken(req, ctx) {
      if (!req.description) throw new ConnectError("description is required", Code.InvalidArgument);
      const now = store.clock.tick();
      const token = create(pb.PersonalAccessTokenSchema, {
        name: `${req.parent}/personalAccessTokens/${randomId(8)}`,
        description: req.description,
        issuedAt: tsFromSeconds(now),
        expiresAt: req.expiresInDays > 0 ? tsFromSeconds(now + req.expiresInDays * 86_400) : undefined,
      });
      listOf(kept.tokens, req.parent, ctx).push(token);
      return { personalAccessToken: token, token: `pat_${randomBytes(16).toString("hex")}` };
    },
    /** @param {any} req @param {any} ctx */
    deletePersonalAccessToken(req, ctx) {
      return remove(kept.tokens, req.name, ctx);
    },
    /** @param {any} req @param {any} ctx */
    listUserWebhooks(req, ctx) {
      return { webhooks: listOf(kept.webhooks, req.parent, ctx) };
    },
    /** @param {any} req @param {any} ctx */
    createUserWebhook(req, ctx) {
      const { displayName = "", url = "" } = req.webhook ?? {};
      if (!displayName || !url) throw new ConnectError("title and url are required", Code.InvalidArgument);
      const webhook = create(pb.UserWebhookSchema, { name: `${req.parent}/webhooks/${randomId(8)}`, displayName, url });
      listOf(kept.webhooks, req.parent, ctx).push(webhook);
      return webhook;
    },
    /** @param {any} req @param {any} ctx */
    deleteUserWebhook(req, ctx) {
      return remove(kept.webhooks, req.name, ctx);
    },
  };
}
