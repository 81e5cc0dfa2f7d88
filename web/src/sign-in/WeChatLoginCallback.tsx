// "/auth/wechat-login", where every WeChat sign-in ends: a code from the navigation state (already
// checked) or from the address (checked here), signed in with; in a frame the code only goes on to
// the application's page.
import { useEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { SignInRequest_WechatCredentials_Client as Client } from "../frame/service/api";
import { authServiceClient } from "../frame/service/session/clients";
import { Spinner, ROUTES, errorMessageKey, t, toast, useT } from "../kit";
import { useFinishSignIn } from "./finish-sign-in";
import { consumeOAuthState } from "./oauth-state";
import { inFrame, postToShells } from "./wechat-bridge-message";
import type { WechatLoginNavState } from "./wechat-flows";
import { WechatPhoneStep } from "./WechatPhoneStep";
import "./sign-in.css";

interface SignInArgs {
  client: Client;
  code: string;
  state: string;
}

export function WechatWaiting() {
  const tr = useT();
  return (
    <main className="signin-waiting">
      <Spinner size="lg" />
      <p className="signin-waiting-text">{tr("auth.wechat-signing-in")}</p>
    </main>
  );
}

/** Signs in with the WeChat code once; a pending ticket leads to the phone step. */
export function WechatSignInStep({ client, code, state }: SignInArgs) {
  const navigate = useNavigate();
  const finishSignIn = useFinishSignIn();
  const started = useRef(false);
  const [ticket, setTicket] = useState("");
  const finish = (answer: Parameters<typeof finishSignIn>[0]) => finishSignIn(answer, ROUTES.ROOT, true);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    void (async () => {
      try {
        const answer = await authServiceClient.signIn({ credentials: { case: "wechatCredentials", value: { client, code, state } } });
        if (answer.wechatPendingTicket) setTicket(answer.wechatPendingTicket);
        else await finishSignIn(answer, ROUTES.ROOT, true);
      } catch (error) {
        toast.error(t(errorMessageKey(error, "auth.wechat-sign-in-failed")));
        void navigate(ROUTES.AUTH, { replace: true });
      }
    })();
  }, [client, code, state, finishSignIn, navigate]);

  return (
    <>
      <WechatWaiting />
      {ticket && <WechatPhoneStep ticket={ticket} onSignedIn={finish} />}
    </>
  );
}

type Decision = { kind: "sign-in"; args: SignInArgs } | { kind: "framed" } | { kind: "invalid" };

function decide(nav: Partial<WechatLoginNavState> | null, search: string): Decision {
  if (nav?.code) {
    return { kind: "sign-in", args: { client: nav.client === "web" ? Client.WEB : Client.MOBILE, code: nav.code, state: nav.state ?? "" } };
  }
  const query = new URLSearchParams(search);
  const code = query.get("code") ?? "";
  const state = query.get("state") ?? "";
  if (code && state && inFrame()) {
    postToShells(code, state);
    return { kind: "framed" };
  }
  if (code && state && consumeOAuthState(state)) return { kind: "sign-in", args: { client: Client.WEB, code, state } };
  return { kind: "invalid" };
}

export function WeChatLoginCallback() {
  const location = useLocation();
  const navigate = useNavigate();
  const [decision, setDecision] = useState<Decision>();
  const decided = useRef<string>(undefined);

  useEffect(() => {
    if (decided.current === location.key) return;
    decided.current = location.key;
    const next = decide(location.state as Partial<WechatLoginNavState> | null, location.search);
    setDecision(next);
    if (next.kind === "invalid") {
      toast.error(t("auth.wechat-invalid-callback"));
      void navigate(ROUTES.AUTH, { replace: true });
    }
  }, [location, navigate]);

  if (decision?.kind === "sign-in") return <WechatSignInStep key={location.key} {...decision.args} />;
  return <WechatWaiting />;
}
