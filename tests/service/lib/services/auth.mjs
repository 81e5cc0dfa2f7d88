import { createHash, randomBytes } from "node:crypto";
import { connect, pb, protobuf, wkt } from "../deps.mjs";
import { optionalUser, refreshCookie, refreshTokenOf, requireUser } from "./session.mjs";

const { ConnectError, Code } = connect;
const { clone } = protobuf;

/** A second code for the same number waits this long; a code lasts five minutes. */
const SMS_WAIT_MS = 60_000;
const SMS_TTL_MS = 300_000;
const MAINLAND_PHONE = /^1[3-9]\d{9}$/;

/** The code the double sends to a number: its last six digits. @param {string} phone */
export const smsCodeFor = (phone) => phone.slice(-6);

/** The S256 challenge of a PKCE verifier. @param {string} verifier */
const s256 = (verifier) => createHash("sha256").update(verifier).digest("base64url");

const randomPassword = () => randomBytes(12).toString("base64url");

/** The double's WeChat hands out the code "wx.<openid>" for a WeChat account. @param {string} code */
const wechatOpenid = (code) => {
  if (!code.startsWith("wx.") || code.length < 4) throw new ConnectError("invalid wechat code", Code.InvalidArgument);
  return code.slice(3);
};
const WECHAT_STATE_TTL_MS = 600_000;
const Client = pb.SignInRequest_WechatCredentials_Client;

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

  /** @type {Map<string, {code: string, sentMs: number}>} phone -> the last code sent */
  const smsCodes = new Map();
  /** @type {Map<string, string>} phone -> user name */
  const phoneUsers = new Map();

  /** @param {any} credentials @returns {string} the user signing in */
  const passwordUser = ({ username, password }) => {
    const entry = store.userByUsername(username);
    if (!entry || entry.password !== password) throw new ConnectError("unmatched username and password", Code.InvalidArgument);
    return entry.user.name;
  };

  /** A valid code signs in the number's user, made on first use. @param {any} credentials */
  const smsUser = ({ phone, code }) => {
    const sent = smsCodes.get(phone);
    if (!sent || Date.now() - sent.sentMs > SMS_TTL_MS) {
      throw new ConnectError("verification code not found or expired", Code.InvalidArgument);
    }
    if (sent.code !== code) throw new ConnectError("invalid verification code", Code.InvalidArgument);
    smsCodes.delete(phone);
    let user = phoneUsers.get(phone);
    if (!user) {
      user = store.addUser({ username: phone, password: randomPassword() }).name;
      phoneUsers.set(phone, user);
    }
    return user;
  };

  /**
   * The double's single sign-on: its provider hands out the code "<user name>.<PKCE challenge>",
   * and only the verifier of that challenge redeems it. @param {any} credentials
   */
  const ssoUser = ({ code, codeVerifier }) => {
    const dot = code.lastIndexOf(".");
    const entry = store.userByUsername(code.slice(0, dot));
    if (dot < 0 || !entry || !codeVerifier || s256(codeVerifier) !== code.slice(dot + 1)) {
      throw new ConnectError("invalid authorization code", Code.InvalidArgument);
    }
    return entry.user.name;
  };

  /** @type {Map<string, number>} issued WeChat OAuth state -> when it expires */
  const wechatStates = new Map();
  /** @type {Map<string, string>} pending sign-in ticket -> the WeChat account waiting for a phone */
  const wechatTickets = new Map();

  /** A web code comes with a state the service issued; it is used up. @param {number} client @param {string} state */
  const checkWechatState = (client, state) => {
    if (client !== Client.WEB) return;
    const expires = wechatStates.get(state);
    wechatStates.delete(state);
    if (!expires || Date.now() > expires) throw new ConnectError("invalid or expired wechat oauth state", Code.InvalidArgument);
  };

  /**
   * The Apple identity token "apple.<user name>" signs in that user, made on first use.
   * @param {any} credentials
   */
  const appleUser = ({ identityToken }) => {
    if (!identityToken.startsWith("apple.") || identityToken.length < 7) throw new ConnectError("invalid apple identity token", Code.InvalidArgument);
    const username = identityToken.slice(6);
    return (store.userByUsername(username)?.user ?? store.addUser({ username, password: randomPassword() })).name;
  };

  /** @type {Record<string, (credentials: any) => string>} */
  const signInBy = { passwordCredentials: passwordUser, smsCredentials: smsUser, ssoCredentials: ssoUser, appleCredentials: appleUser };

  return {
    /** @param {any} _req @param {any} ctx */
    getCurrentUser(_req, ctx) {
      const user = optionalUser(store, ctx.requestHeader);
      return user ? { user: userRecord(user) } : {};
    },
    /** @param {any} req @param {any} ctx */
    signIn(req, ctx) {
      if (req.credentials.case === "wechatCredentials") {
        const { client, code, state } = req.credentials.value;
        checkWechatState(client, state);
        const openid = wechatOpenid(code);
        const user = store.wechatUser(openid);
        if (user) return session(user, ctx);
        const ticket = randomBytes(16).toString("hex");
        wechatTickets.set(ticket, openid);
        return { wechatPendingTicket: ticket };
      }
      const by = signInBy[req.credentials.case];
      if (!by) throw new ConnectError(`${req.credentials.case} sign-in is not offered here`, Code.Unimplemented);
      return session(by(req.credentials.value), ctx);
    },
    /** @param {any} req */
    sendSmsCode(req) {
      if (!MAINLAND_PHONE.test(req.phone)) throw new ConnectError("invalid phone number format", Code.InvalidArgument);
      const last = smsCodes.get(req.phone);
      if (last && Date.now() - last.sentMs < SMS_WAIT_MS) {
        throw new ConnectError("please wait before requesting another code", Code.ResourceExhausted);
      }
      smsCodes.set(req.phone, { code: smsCodeFor(req.phone), sentMs: Date.now() });
      return {};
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
      const binding = store.wechatBindings.get(requireUser(store, ctx.requestHeader));
      if (!binding) return {};
      return { wechatBound: true, wechatNickname: binding.nickname, wechatAvatarUrl: binding.avatarUrl, wechatUnionidReady: binding.unionidReady };
    },
    createWechatOAuthState() {
      const state = randomBytes(16).toString("hex");
      const expires = Date.now() + WECHAT_STATE_TTL_MS;
      wechatStates.set(state, expires);
      return { state, expireTime: wkt.timestampFromMs(expires) };
    },
    /** The phone step of a first WeChat sign-in: the number's account gets the WeChat account. @param {any} req @param {any} ctx */
    completeWechatSignIn(req, ctx) {
      const openid = wechatTickets.get(req.ticket);
      if (!openid) throw new ConnectError("wechat sign-in ticket not found or expired", Code.InvalidArgument);
      const user = smsUser({ phone: req.phone, code: req.smsCode });
      if (store.wechatBindings.has(user)) throw new ConnectError("phone already bound to another wechat", Code.AlreadyExists);
      wechatTickets.delete(req.ticket);
      store.bindWechat(user, openid);
      return session(user, ctx);
    },
    /** @param {any} req @param {any} ctx */
    bindWechat(req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      checkWechatState(req.client, req.state);
      const openid = wechatOpenid(req.code);
      const owner = store.wechatUser(openid);
      if (owner && owner !== user) throw new ConnectError("wechat account already bound to another user", Code.AlreadyExists);
      store.bindWechat(user, openid);
      return {};
    },
    /** @param {any} _req @param {any} ctx */
    unbindWechat(_req, ctx) {
      const user = requireUser(store, ctx.requestHeader);
      if (!store.wechatBindings.delete(user)) throw new ConnectError("no wechat account bound", Code.FailedPrecondition);
      return {};
    },
  };
}
