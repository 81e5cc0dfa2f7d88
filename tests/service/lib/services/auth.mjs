import { connect, pb, protobuf } from "../deps.mjs";
import { optionalUser, refreshCookie, refreshTokenOf, requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone } = protobuf;

/** @param {import("../store.mjs").Store} store */
export function authService(store) {
  /** @param {string} name */
  const userRecord = (name) => clone(pb.UserSchema, /** @type {any} */ (store.users.get(name)).user);

  /** @param {string} user @param {any} ctx */
  const session = (user, ctx) => {
    const access = store.issueAccess(user);
    ctx.responseHeader.append("set-cookie", refreshCookie(store.issueRefresh(user)));
    return { user: userRecord(user), accessToken: access.token, accessTokenExpiresAt: access.expiresAt };
  };

  return {
    /** @param {any} _req @param {any} ctx */
    getCurrentUser(_req, ctx) {
      const user = optionalUser(store, ctx.requestHeader);
      return user ? { user: userRecord(user) } : {};
    },
    /** @param {any} req @param {any} ctx */
    signIn(req, ctx) {
      if (req.credentials.case !== "passwordCredentials") {
        throw new ConnectError("only password sign-in is offered here", Code.Unimplemented);
      }
      const { username, password } = req.credentials.value;
      const entry = store.userByUsername(username);
      if (!entry || entry.password !== password) {
        throw new ConnectError("invalid username or password", Code.Unauthenticated);
      }
      return session(entry.user.name, ctx);
    },
    /** @param {any} _req @param {any} ctx */
    signOut(_req, ctx) {
      store.refreshTokens.delete(refreshTokenOf(ctx.requestHeader));
      const auth = ctx.requestHeader.get("authorization") ?? "";
      store.accessTokens.delete(auth.replace(/^Bearer /, ""));
      ctx.responseHeader.append("set-cookie", refreshCookie(""));
      return {};
    },
    /** @param {any} _req @param {any} ctx */
    refreshToken(_req, ctx) {
      const token = refreshTokenOf(ctx.requestHeader);
      const user = store.refreshTokens.get(token);
      if (!user) throw new ConnectError("refresh token invalid", Code.Unauthenticated);
      const access = store.issueAccess(user);
      return { accessToken: access.token, expiresAt: access.expiresAt };
    },
    /** @param {any} _req @param {any} ctx */
    getCurrentUserBindings(_req, ctx) {
      requireUser(store, ctx.requestHeader);
      return {};
    },
  };
}
