// The WeChat bindings that return through a redirect: "/auth/wechat-bind" (a binding with a
// recorded state), and the official account's "/wechat/mp/bind" with its return "/auth/wechat-mp-bind".
import { useEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { SignInRequest_WechatCredentials_Client as Client } from "../frame/service/api";
import { authServiceClient } from "../frame/service/session/clients";
import { ROUTES, errorMessageKey, t, toast, useT } from "../kit";
import { consumeOAuthState, createOAuthState } from "./oauth-state";
import { WECHAT_MP_APP_ID, wechatMpAuthorizeUrl } from "./wechat-flows";
import "./sign-in.css";

const B = "setting.account-binding-section";
const BIND_FAILED = `${B}.wechat-bind-failed`;

/** Runs `work` once per visit (a second run of the start-up does nothing). */
function useOnce(work: () => void) {
  const done = useRef(false);
  const latest = useRef(work);
  latest.current = work;
  useEffect(() => {
    if (done.current) return;
    done.current = true;
    latest.current();
  }, []);
}

/** The `code` and `state` of the page's query. */
function useQueryPair() {
  const query = new URLSearchParams(useLocation().search);
  return { code: query.get("code") ?? "", state: query.get("state") ?? "" };
}

export function WeChatBindCallback() {
  const navigate = useNavigate();
  const { code, state } = useQueryPair();
  useOnce(() => {
    const leave = (to: string) => void navigate(to, { replace: true });
    if (!code || !state) {
      toast.error(t("auth.invalid-callback-params"));
      return leave(ROUTES.SETTING);
    }
    const record = consumeOAuthState(state);
    if (!record) {
      toast.error(t("auth.invalid-oauth-state"));
      return leave(ROUTES.SETTING);
    }
    void (async () => {
      try {
        await authServiceClient.bindWechat({
          code,
          idpId: record.identityProviderId,
          redirectUri: "",
          codeVerifier: "",
          client: Client.WEB,
          state,
        });
        toast.success(t(`${B}.wechat-bind-success`));
      } catch (error) {
        toast.error(t(errorMessageKey(error, BIND_FAILED)));
      }
      leave(record.returnUrl || ROUTES.SETTING);
    })();
  });
  return <main className="signin-waiting signin-muted">Binding WeChat...</main>;
}

export function WeChatMPBind() {
  const tr = useT();
  const [failed, setFailed] = useState(false);
  useOnce(() => {
    void (async () => {
      try {
        const { state } = await createOAuthState(0);
        window.location.replace(wechatMpAuthorizeUrl(WECHAT_MP_APP_ID, state));
      } catch {
        setFailed(true);
      }
    })();
  });
  return failed ? (
    <main className="signin-waiting signin-destructive">{tr(`${B}.wechat-mp-redirect-failed`)}</main>
  ) : (
    <main className="signin-waiting signin-muted">{tr(`${B}.wechat-mp-redirecting`)}</main>
  );
}

export function WeChatMPBindCallback() {
  const tr = useT();
  const [view, setView] = useState<"pending" | "success" | "failed">("pending");
  const { code, state } = useQueryPair();
  useOnce(() => {
    if (!code || !state || !consumeOAuthState(state)) return setView("failed");
    void (async () => {
      try {
        await authServiceClient.bindWechat({ code, idpId: 0, redirectUri: "", codeVerifier: "", client: Client.MP });
        setView("success");
      } catch (error) {
        toast.error(t(errorMessageKey(error, BIND_FAILED)));
        setView("failed");
      }
    })();
  });
  return (
    <main className="signin-waiting">
      {view === "pending" && <p className="signin-muted">{tr(`${B}.wechat-mp-binding`)}</p>}
      {view === "success" && (
        <>
          <p className="wechat-mp-success">{tr(`${B}.wechat-mp-bind-success`)}</p>
          <p className="signin-muted signin-small">{tr(`${B}.wechat-mp-bind-success-hint`)}</p>
        </>
      )}
      {view === "failed" && <p className="signin-destructive">{tr(`${B}.wechat-mp-bind-failed`)}</p>}
    </main>
  );
}
