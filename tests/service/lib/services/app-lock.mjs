// The service's copy of each user's app lock credential: the salt, the iteration count, the
// client's PIN hash and a generation that grows with every change.
import { timingSafeEqual } from "node:crypto";
import { connect } from "../deps.mjs";
import { requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;

/** @type {WeakMap<object, Map<string, {salt: string, iterations: number, hash: string, generation: bigint}>>} */
const byStore = new WeakMap();

/** @param {import("../store.mjs").Store} store */
export function appLockMethods(store) {
  if (!byStore.has(store)) byStore.set(store, new Map());
  const credentials = /** @type {Map<string, {salt: string, iterations: number, hash: string, generation: bigint}>} */ (byStore.get(store));
  /** @param {any} ctx */
  const existing = (ctx) => {
    const found = credentials.get(requireUser(store, ctx.requestHeader));
    if (!found) throw new ConnectError("app lock credential not found", Code.NotFound);
    return found;
  };
  return {
    /** @param {any} _req @param {any} ctx */
    getAppLockCredentialMetadata(_req, ctx) {
      const c = existing(ctx);
      return { salt: c.salt, iterations: c.iterations, generation: c.generation };
    },
    /** @param {any} req @param {any} ctx */
    setAppLockCredential(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      if (!req.salt || !(req.iterations > 0) || !req.clientHash) {
        throw new ConnectError("salt, iterations and clientHash are required", Code.InvalidArgument);
      }
      const generation = (credentials.get(user)?.generation ?? 0n) + 1n;
      credentials.set(user, { salt: req.salt, iterations: req.iterations, hash: req.clientHash, generation });
      return { generation };
    },
    /** @param {any} req @param {any} ctx */
    verifyAppLockCredential(req, ctx) {
      const c = existing(ctx);
      const given = Buffer.from(String(req.clientHash ?? ""));
      const kept = Buffer.from(c.hash);
      return { ok: given.length === kept.length && timingSafeEqual(given, kept), generation: c.generation };
    },
    /** @param {any} _req @param {any} ctx */
    deleteAppLockCredential(_req, ctx) {
      credentials.delete(requireUser(store, ctx.requestHeader));
      return {};
    },
  };
}
