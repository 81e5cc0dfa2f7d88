// "/auth/callback": the return from a single sign-on. Checks the state, signs in with the code
// and the recorded PKCE verifier, or shows why it cannot.
import { useEffect, useRef, useState } from "react";
import { useSearchParams } from "react-router";
import { Spinner, reportError, ROUTES } from "../kit";
import { authServiceClient } from "../frame/service/session/clients";
import { useFinishSignIn } from "./finish-sign-in";
import { consumeOAuthState } from "./oauth-state";
import { ssoRedirectUri } from "./sso";
import "./sign-in.css";

const MISSING = "Failed to authorize. Missing authorization code or state parameter.";
const INVALID_STATE = "Failed to authorize. Invalid or expired state parameter. This may indicate a CSRF attack attempt.";
const FAILED = "Failed to authenticate.";

/** The message of a provider's error answer. */
export function providerErrorMessage(params: URLSearchParams): string | undefined {
  const error = params.get("error");
  if (error === null) return undefined;
  let message = `OAuth error: ${error}`;
  const description = params.get("error_description");
  if (description !== null) message += `\n${safeDecode(description)}`;
  const uri = params.get("error_uri");
  if (uri !== null) message += `\nMore info: ${uri}`;
  return message;
}

function safeDecode(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

export function AuthCallback() {
  const [params] = useSearchParams();
  const finishSignIn = useFinishSignIn();
  const finish = useRef(finishSignIn);
  finish.current = finishSignIn;
  const [state, setState] = useState<{ loading: boolean; message: string }>({ loading: true, message: "" });
  const query = params.toString();

  useEffect(() => {
    const search = new URLSearchParams(query);
    const fail = (message: string) => setState({ loading: false, message });
    const providerError = providerErrorMessage(search);
    if (providerError) return fail(providerError);
    const code = search.get("code");
    const stateParam = search.get("state");
    if (!code || !stateParam) return fail(MISSING);
    const record = consumeOAuthState(stateParam);
    if (!record) return fail(INVALID_STATE);
    setState({ loading: true, message: "" });
    void (async () => {
      try {
        const answer = await authServiceClient.signIn({
          credentials: {
            case: "ssoCredentials",
            value: { idpId: record.identityProviderId, code, redirectUri: ssoRedirectUri(), codeVerifier: record.codeVerifier ?? "" },
          },
        });
        await finish.current(answer, record.returnUrl || ROUTES.ROOT);
      } catch (error) {
        reportError(error, () => {}, { fallbackMessage: FAILED });
        fail(error instanceof Error ? error.message : FAILED);
      }
    })();
  }, [query]);

  return (
    <main className="signin-callback">
      {state.loading ? <Spinner size="lg" /> : <pre className="signin-callback-message">{state.message}</pre>}
    </main>
  );
}
