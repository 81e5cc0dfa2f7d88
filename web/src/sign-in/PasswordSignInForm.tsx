// The user-name and password form: checks, one attempt at a time, the error under the password.
import { useEffect, useRef, useState, type FormEvent, type ReactNode } from "react";
import { Spinner, authErrorMessageKey, useT } from "../kit";
import { useInstance } from "../frame/session";
import { loadClients } from "../frame/service/session";
import { useFinishSignIn } from "./finish-sign-in";
import { EyeIcon } from "./icons";
import { LabelledField } from "./LabelledField";
import type { AgreementGateValue } from "./use-agreement-gate";
import { useSubmitOnce } from "./use-submit-once";

/** The demo account's user name; its password is printed by the demo service. */
const DEMO_USERNAME = "demo";

export interface SignInFormProps {
  requireAgreement: AgreementGateValue["requireAgreement"];
  agreementSlot?: ReactNode;
}

export function PasswordSignInForm({ requireAgreement, agreementSlot }: SignInFormProps) {
  const t = useT();
  const { profile } = useInstance();
  const finish = useFinishSignIn();
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const [shown, setShown] = useState(false);
  const [usernameTouched, setUsernameTouched] = useState(false);
  const [passwordTouched, setPasswordTouched] = useState(false);
  const [error, setError] = useState("");
  const { running: loading, run } = useSubmitOnce();
  const usernameRef = useRef<HTMLInputElement>(null);
  const passwordRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (profile.demo) setUsername((u) => u || DEMO_USERNAME);
  }, [profile.demo]);

  const signIn = async () => {
    if (!username || !password) return;
    await run(async () => {
      try {
        const { authServiceClient } = await loadClients();
        const answer = await authServiceClient.signIn({ credentials: { case: "passwordCredentials", value: { username, password } } });
        await finish(answer);
      } catch (e) {
        console.error("sign-in failed", e);
        setError(t(authErrorMessageKey(e)));
        setPassword("");
        passwordRef.current?.focus();
      }
    });
  };

  const submit = (e: FormEvent) => {
    e.preventDefault();
    setUsernameTouched(true);
    setPasswordTouched(true);
    if (!username) return usernameRef.current?.focus();
    if (!password) return passwordRef.current?.focus();
    requireAgreement(() => void signIn(), "generic");
  };

  const passwordMessage = error || (passwordTouched && !password ? t("auth.password-required") : "");
  return (
    <form className="signin-form" onSubmit={submit} noValidate>
      <LabelledField
        id="signin-username"
        label={t("common.username")}
        message={usernameTouched && !username ? t("auth.username-required") : ""}
      >
        <input
          id="signin-username"
          ref={usernameRef}
          className="signin-input"
          value={username}
          placeholder={t("auth.username-placeholder")}
          autoComplete="username"
          autoCapitalize="none"
          spellCheck={false}
          readOnly={loading}
          onChange={(e) => {
            setUsername(e.target.value);
            setError("");
          }}
        />
      </LabelledField>
      <LabelledField id="signin-password" label={t("common.password")} message={passwordMessage}>
        <div className="signin-password">
          <input
            id="signin-password"
            ref={passwordRef}
            className="signin-input"
            type={shown ? "text" : "password"}
            value={password}
            placeholder={t("auth.password-placeholder")}
            autoComplete="current-password"
            autoCapitalize="none"
            spellCheck={false}
            readOnly={loading}
            onChange={(e) => {
              setPassword(e.target.value);
              setError("");
            }}
          />
          <button
            type="button"
            className="signin-eye"
            aria-label={t(shown ? "auth.hide-password" : "auth.show-password")}
            aria-pressed={shown}
            onClick={() => setShown((s) => !s)}
          >
            <EyeIcon crossed={shown} />
          </button>
        </div>
      </LabelledField>
      <button type="submit" className="signin-button" data-size="lg" disabled={loading}>
        {loading ? <Spinner size="sm" /> : t("common.sign-in")}
      </button>
      {agreementSlot}
    </form>
  );
}
