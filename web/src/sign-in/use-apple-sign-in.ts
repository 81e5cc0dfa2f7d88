// The sign-in page's Apple button: the mode of the platform, and the handler that exchanges the
// Apple identity with the service.
import { useEffect, useRef, useState } from "react";
import { isSignInCancelled } from "../frame/native";
import { loadClients } from "../frame/service/session";
import { useInstance } from "../frame/session";
import { errorText, t, toast } from "../kit";
import { appleSignInMode, loadAppleSdk, signInWithApple } from "./apple-sign-in";
import { useFinishSignIn } from "./finish-sign-in";

export function useAppleSignIn() {
  const clientId = useInstance().profile.appleSignInClientId;
  const mode = appleSignInMode(clientId);
  const finishSignIn = useFinishSignIn();
  const [busy, setBusy] = useState(false);
  const running = useRef(false);

  useEffect(() => {
    if (mode === "browser") loadAppleSdk().catch(() => undefined);
  }, [mode]);

  const start = async () => {
    if (running.current) return;
    running.current = true;
    setBusy(true);
    let leaving = false;
    try {
      const outcome = await signInWithApple(clientId);
      if (outcome.kind === "redirected") leaving = true;
      if (outcome.kind !== "identity") return;
      const { authServiceClient } = await loadClients();
      const answer = await authServiceClient.signIn({
        credentials: {
          case: "appleCredentials",
          value: { identityToken: outcome.identityToken, givenName: outcome.givenName ?? "", familyName: outcome.familyName ?? "" },
        },
      });
      await finishSignIn(answer);
    } catch (error) {
      if (!isSignInCancelled(errorText(error))) {
        console.error("Failed to sign in with Apple", error);
        toast.error(t("auth.apple-sign-in-failed"));
      }
    } finally {
      running.current = false;
      if (!leaving) setBusy(false);
    }
  };
  return { mode, busy, start };
}
