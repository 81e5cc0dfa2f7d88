// "/auth/signup": account creation, then a password sign-in with the new account. The first
// account of an instance registers its host.
import { useState, type FormEvent } from "react";
import { Link, useNavigate } from "react-router";
import { isInShell } from "../frame/native";
import { Spinner, reportError, ROUTES, t as translate, toast, useT } from "../kit";
import { useAuth, useInstance } from "../frame/session";
import { User_Role } from "../frame/service/api";
import { setAccessToken } from "../frame/service/session";
import { authServiceClient, userServiceClient } from "../frame/service/session/clients";
import { AuthFooter } from "./AuthFooter";
import { AuthHeader } from "./AuthHeader";
import { AuthPageFrame } from "./AuthPageFrame";
import { timestampDate } from "./finish-sign-in";
import { LabelledField } from "./LabelledField";
import { useSubmitOnce } from "./use-submit-once";

export function SignUp() {
  const t = useT();
  const navigate = useNavigate();
  const auth = useAuth();
  const instance = useInstance();
  const [username, setUsername] = useState("");
  const [password, setPassword] = useState("");
  const { running: loading, run } = useSubmitOnce();

  const submit = async (e: FormEvent) => {
    e.preventDefault();
    if (!username || !password) return;
    await run(async () => {
      try {
        await userServiceClient.createUser({ user: { username, password, role: User_Role.USER } });
        const answer = await authServiceClient.signIn({ credentials: { case: "passwordCredentials", value: { username, password } } });
        if (answer.accessToken) {
          setAccessToken(answer.accessToken, answer.accessTokenExpiresAt ? timestampDate(answer.accessTokenExpiresAt) : undefined);
        }
        await Promise.all([auth.initialize(), instance.initialize()]);
        void navigate(ROUTES.ROOT);
      } catch (error) {
        reportError(error, (text) => toast.error(text), { fallbackMessage: translate("auth.error-generic") });
      }
    });
  };

  const corner = isInShell() ? (
    <button
      type="button"
      className="signin-button"
      data-variant="ghost"
      data-size="sm"
      onClick={() => void navigate("/setting?section=preference")}
    >
      Settings
    </button>
  ) : undefined;

  return (
    <AuthPageFrame corner={corner}>
      <AuthHeader subtitle={t("auth.create-your-account")} />
      {instance.generalSetting.disallowUserRegistration ? (
        <p className="signin-note">Sign up is not allowed.</p>
      ) : (
        <form className="signin-form" onSubmit={(e) => void submit(e)}>
          <LabelledField id="signup-username" label={t("common.username")}>
            <input
              id="signup-username"
              className="signin-input"
              value={username}
              placeholder={t("common.username")}
              autoComplete="username"
              autoCapitalize="none"
              spellCheck={false}
              onChange={(e) => setUsername(e.target.value)}
            />
          </LabelledField>
          <LabelledField id="signup-password" label={t("common.password")}>
            <input
              id="signup-password"
              className="signin-input"
              type="password"
              value={password}
              placeholder={t("common.password")}
              autoComplete="new-password"
              onChange={(e) => setPassword(e.target.value)}
            />
          </LabelledField>
          <button type="submit" className="signin-button" data-size="lg" disabled={loading}>
            {loading ? <Spinner size="sm" /> : t("common.sign-up")}
          </button>
        </form>
      )}
      <p className="signin-note">
        {instance.profile.initialized ? (
          <>
            {t("auth.sign-in-tip")} <Link to={ROUTES.AUTH}>{t("common.sign-in")}</Link>
          </>
        ) : (
          t("auth.host-tip")
        )}
      </p>
      <AuthFooter />
    </AuthPageFrame>
  );
}
