// The double's sign-in methods beyond the password: text-message codes, single sign-on with PKCE,
// and account creation.
import { createHash } from "node:crypto";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "./harness.mjs";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(() => service.reset());

const call = async (method: string, body: unknown) => {
  const res = await fetch(`${service.url}/lumbrel.api.v1.${method}`, {
    method: "POST",
    headers: { "content-type": "application/json" },
    body: JSON.stringify(body),
  });
  return { status: res.status, body: await res.json() };
};
const sms = (phone: string, code: string) => call("AuthService/SignIn", { smsCredentials: { phone, code } });

describe("text-message sign-in", () => {
  it("a code (the number's last six digits) signs in the number's account, made on first use, once", async () => {
    expect((await call("AuthService/SendSmsCode", { phone: "13800138000" })).status).toBe(200);
    const first = await sms("13800138000", "138000");
    expect(first.status).toBe(200);
    expect(first.body.user.username).toBe("13800138000");
    expect((await sms("13800138000", "138000")).body.message).toBe("verification code not found or expired");
  });

  it("refuses a bad number, a second request within a minute and a wrong code with the service's texts", async () => {
    expect((await call("AuthService/SendSmsCode", { phone: "12000138000" })).body.message).toBe("invalid phone number format");
    await call("AuthService/SendSmsCode", { phone: "13900139000" });
    const again = await call("AuthService/SendSmsCode", { phone: "13900139000" });
    expect(again.body).toMatchObject({ code: "resource_exhausted", message: "please wait before requesting another code" });
    expect((await sms("13900139000", "000000")).body.message).toBe("invalid verification code");
  });
});

describe("single sign-on", () => {
  const verifier = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
  const challenge = createHash("sha256").update(verifier).digest("base64url");
  const sso = (code: string, codeVerifier: string) =>
    call("AuthService/SignIn", { ssoCredentials: { idpId: 1, code, redirectUri: "http://x/auth/callback", codeVerifier } });

  it("redeems the provider's code only with the verifier of its challenge", async () => {
    expect((await sso(`alice.${challenge}`, verifier)).body.user.name).toBe(testUsers.alice.name);
    expect((await sso(`alice.${challenge}`, `${verifier}x`)).body.message).toBe("invalid authorization code");
    expect((await sso(`alice.${challenge}`, "")).body.message).toBe("invalid authorization code");
  });
});

describe("accounts", () => {
  it("creates an ordinary user who can sign in; a taken name is refused", async () => {
    const made = await call("UserService/CreateUser", { user: { username: "dora", password: "dora-pass", role: "ADMIN" } });
    expect(made.body).toMatchObject({ username: "dora", role: "USER" });
    expect(await service.signIn("dora", "dora-pass")).toBeTruthy();
    const taken = await call("UserService/CreateUser", { user: { username: "alice", password: "x" } });
    expect(taken.body).toMatchObject({ code: "already_exists" });
  });

  it("answers a wrong password with the service's text", async () => {
    const wrong = await call("AuthService/SignIn", { passwordCredentials: { username: "alice", password: "nope" } });
    expect(wrong.body).toMatchObject({ code: "invalid_argument", message: "unmatched username and password" });
  });
});

describe("WeChat and Apple", () => {
  beforeEach(() => service.reset({ fixture: "wechat" }));
  const wechat = (code: string, state: string, client = "WEB") => call("AuthService/SignIn", { wechatCredentials: { client, code, state } });
  const newState = async () => (await call("AuthService/CreateWechatOAuthState", {})).body.state as string;
  const authed = async (method: string, body: unknown, token: string) =>
    (
      await fetch(`${service.url}/lumbrel.api.v1.${method}`, {
        method: "POST",
        headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
        body: JSON.stringify(body),
      })
    ).json();

  it("the wechat fixture lists one WeChat provider without its secret; the test fixture lists none", async () => {
    const { identityProviders } = (await call("IdentityProviderService/ListIdentityProviders", {})).body;
    expect(identityProviders).toEqual([expect.objectContaining({ type: "WECHAT", config: { wechatConfig: { webAppId: "wxfixture00000001" } } })]);
    await service.reset();
    expect((await call("IdentityProviderService/ListIdentityProviders", {})).body).toEqual({});
  });

  it("a bound WeChat account signs in with a web code and a state the service issued, once", async () => {
    const state = await newState();
    expect((await wechat("wx.alice-wechat", state)).body.user.name).toBe(testUsers.alice.name);
    expect((await wechat("wx.alice-wechat", state)).body.message).toBe("invalid or expired wechat oauth state");
    expect((await wechat("wx.alice-wechat", "", "MOBILE")).body.user.name).toBe(testUsers.alice.name);
  });

  it("an unknown WeChat account gets a ticket; the phone step makes the account and binds WeChat to it", async () => {
    const { body } = await wechat("wx.newcomer", await newState());
    expect(body).toEqual({ wechatPendingTicket: expect.any(String) });
    await call("AuthService/SendSmsCode", { phone: "13700137000" });
    const done = await call("AuthService/CompleteWechatSignIn", { ticket: body.wechatPendingTicket, phone: "13700137000", smsCode: "137000" });
    expect(done.body.user.username).toBe("13700137000");
    expect((await wechat("wx.newcomer", "", "MOBILE")).body.user.username).toBe("13700137000");
  });

  it("binds, refuses an account bound to another user, unbinds; the assistant follows the binding", async () => {
    const bob = await service.signIn("bob", "bob-test-password");
    expect(await authed("WechatAssistantService/GetWechatAssistantStatus", {}, bob)).toMatchObject({ openUrl: expect.any(String) });
    const taken = await authed("AuthService/BindWechat", { code: "wx.alice-wechat", idpId: 1, client: "WEB", state: await newState() }, bob);
    expect(taken.message).toBe("wechat account already bound to another user");
    expect(await authed("AuthService/BindWechat", { code: "wx.bob-wechat", idpId: 0, client: "MP" }, bob)).toEqual({});
    expect(await authed("AuthService/GetCurrentUserBindings", {}, bob)).toMatchObject({ wechatBound: true, wechatUnionidReady: true });
    expect((await authed("WechatAssistantService/GetWechatAssistantStatus", {}, bob)).bound).toBe(true);
    expect(await authed("AuthService/UnbindWechat", {}, bob)).toEqual({});
    expect((await authed("AuthService/UnbindWechat", {}, bob)).message).toBe("no wechat account bound");
  });

  it("an Apple identity token signs in its user", async () => {
    const answer = await call("AuthService/SignIn", { appleCredentials: { identityToken: "apple.alice", givenName: "", familyName: "" } });
    expect(answer.body.user.name).toBe(testUsers.alice.name);
    expect((await call("AuthService/SignIn", { appleCredentials: { identityToken: "nope" } })).body.message).toBe("invalid apple identity token");
  });
});
