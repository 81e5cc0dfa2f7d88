// "/auth/apple-callback": the return of Apple's full-page redirect. Checks the state and signs in
// with the identity the service sent back, or returns to "/auth" with a reason.
import { useEffect, useRef, useState } from "react";
import { useLocation, useNavigate } from "react-router";
import { Spinner, reportError, ROUTES, t, toast, useT } from "../kit";
import { authServiceClient } from "../frame/service/session/clients";
import { parseAppleCallbackParams } from "./apple-sign-in";
import { consumeAppleSignInState } from "./apple-state";
import { useFinishSignIn } from "./finish-sign-in";
import "./sign-in.css";

/** A name part as the service takes it: a missing or null one as empty text. */
const namePart = (value: unknown): string => (typeof value === "string" ? value : "");

export function AppleCallback() {
  const tr = useT();
  const navigate = useNavigate();
  const { search, hash } = useLocation();
  const finishSignIn = useFinishSignIn();
  const handled = useRef(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    if (handled.current) return;
    handled.current = true;
    const fail = (key: string) => {
      setFailed(true);
      toast.error(t(key));
      void navigate(ROUTES.AUTH, { replace: true });
    };
    const params = parseAppleCallbackParams(search, hash);
    if (params.kind === "error") {
      if (params.error === "user_cancelled_authorize") return void navigate(ROUTES.AUTH, { replace: true });
      console.error("Apple authorization failed", params.error);
      return fail("auth.apple-sign-in-failed");
    }
    if (params.kind === "empty" || !consumeAppleSignInState(params.state)) return fail("auth.apple-invalid-callback");
    void (async () => {
      try {
        const answer = await authServiceClient.signIn({
          credentials: {
            case: "appleCredentials",
            value: { identityToken: params.identityToken, givenName: namePart(params.givenName), familyName: namePart(params.familyName) },
          },
        });
        await finishSignIn(answer, ROUTES.ROOT, true);
      } catch (error) {
        reportError(error, () => {});
        fail("auth.apple-sign-in-failed");
      }
    })();
  }, [finishSignIn, navigate, search, hash]);

  if (failed) return null;
  return (
    <main className="signin-waiting">
      <Spinner size="lg" />
      <p className="signin-waiting-text">{tr("auth.apple-signing-in")}</p>
    </main>
  );
}
