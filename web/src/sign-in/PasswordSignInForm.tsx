// The user-name and password form: checks, one attempt at a time, the error under the password.
import { useEffect, useRef, useState, type FormEvent, type ReactNode } from "react";
import { Spinner, authErrorMessageKey, useT } from "../kit";
import { useInstance } from "../frame/session";
import { authServiceClient } from "../frame/service/session";
import { useFinishSignIn } from "./finish-sign-in";
import { EyeIcon } from "./icons";
import type { AgreementGateValue } from "./use-agreement-gate";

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
  const [loading, setLoading] = useState(false);
  const inFlight = useRef(false);
  const usernameRef = useRef<HTMLInputElement>(null);
  const passwordRef = useRef<HTMLInputElement>(null);

  useEffect(() => {
    if (profile.demo) setUsername((u) => u || DEMO_USERNAME);
  }, [profile.demo]);

  const signIn = async () => {
    if (!username || !password || inFlight.current) return;
    inFlight.current = true;
    setLoading(true);
    try {
      const answer = await authServiceClient.signIn({ credentials: { case: "passwordCredentials", value: { username, password } } });
      await finish(answer);
    } catch (e) {
      console.error("sign-in failed", e);
      setError(t(authErrorMessageKey(e)));
      setPassword("");
      passwordRef.current?.focus();
    } finally {
      inFlight.current = false;
      setLoading(false);
    }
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
      <label className="signin-label" htmlFor="signin-username">
        {t("common.username")}
      </label>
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
      <p className="signin-message" role="alert">
        {usernameTouched && !username ? t("auth.username-required") : ""}
      </p>
      <label className="signin-label" htmlFor="signin-password">
        {t("common.password")}
      </label>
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
      <p className="signin-message" role="alert">
        {passwordMessage}
      </p>
      <button type="submit" className="signin-button" data-size="lg" disabled={loading}>
        {loading ? <Spinner size="sm" /> : t("common.sign-in")}
      </button>
      {agreementSlot}
    </form>
  );
}
