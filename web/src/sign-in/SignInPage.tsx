// The sign-in page at "/auth": the intro, the text-message form and the password form, all
// behind one agreement gate, and the WeChat and Apple buttons. Signed-in users go on to "/".
import { useEffect, useRef, useState } from "react";
import { useAuth, useInstance } from "../frame/session";
import { useNavigate } from "react-router";
import { ROUTES, useBreakpoint, useT } from "../kit";
import { getAccessToken } from "../frame/service/session";
import { AgreementCheckbox, AgreementDialog } from "./Agreement";
import { AuthHeader } from "./AuthHeader";
import { AppleIcon, KeyIcon, LockIcon, WechatIcon } from "./icons";
import { isOAuth2Provider, isWechatProvider, useIdentityProviders } from "./identity-providers";
import { useAppleSignIn } from "./use-apple-sign-in";
import { useWechatPanel } from "./use-wechat-panel";
import { WeChatQrPanel } from "./WeChatQrPanel";
import { useAppReadyOnFirstLayout, useCentredColumn, useLockedDocumentScroll } from "./page-effects";
import { PasswordSignInForm } from "./PasswordSignInForm";
import { SignInIntro, type IntroMethod } from "./SignInIntro";
import { SignInMethodButton } from "./SignInMethodButton";
import { SmsSignInForm } from "./SmsSignInForm";
import { startSsoSignIn } from "./sso";
import { useAgreementGate } from "./use-agreement-gate";
import "./sign-in.css";

type View = "intro" | "sms" | "password";

/** Sends a signed-in user (a named current user and a stored token) on to "/", once, plainly (see finish-sign-in.ts). */
function useSignedInRedirect(): void {
  const { currentUser } = useAuth();
  const navigate = useNavigate();
  const done = useRef(false);
  useEffect(() => {
    if (done.current || !currentUser?.name || !getAccessToken()) return;
    done.current = true;
    void navigate(ROUTES.ROOT);
  }, [currentUser, navigate]);
}

export function SignInPage() {
  const t = useT();
  const { generalSetting } = useInstance();
  const passwordAllowed = !generalSetting.disallowPasswordAuth;
  const gate = useAgreementGate();
  const providers = useIdentityProviders();
  const [view, setView] = useState<View>("intro");
  const container = useRef<HTMLDivElement>(null);
  const column = useRef<HTMLDivElement>(null);
  const offset = useCentredColumn(container, column);
  useAppReadyOnFirstLayout();
  useLockedDocumentScroll();
  useSignedInRedirect();

  useEffect(() => {
    if (!passwordAllowed && view === "password") setView("intro");
  }, [passwordAllowed, view]);

  const wechat = useWechatPanel();
  const apple = useAppleSignIn();
  const wide = useBreakpoint("md");
  const wechatProvider = providers.find(isWechatProvider);

  const methods: IntroMethod[] = [];
  if (wechatProvider) {
    methods.push({
      key: "wechat",
      button: (
        <SignInMethodButton
          icon={<WechatIcon />}
          label={wechatProvider.title || t("auth.wechat-sign-in")}
          ariaLabel={t("auth.wechat-sign-in")}
          onClick={() => gate.requireAgreement(() => void wechat.start(wechatProvider))}
        />
      ),
    });
  }
  if (apple.mode !== "none") {
    methods.push({
      key: "apple",
      button: (
        <SignInMethodButton
          icon={<AppleIcon />}
          label="Apple"
          ariaLabel={t("auth.apple-sign-in")}
          busy={apple.busy}
          onClick={() => gate.requireAgreement(() => void apple.start())}
        />
      ),
    });
  }
  if (passwordAllowed) {
    methods.push({
      key: "password",
      button: (
        <SignInMethodButton
          icon={<LockIcon />}
          label={t("common.password")}
          ariaLabel={t("auth.switch-to-password")}
          onClick={() => setView("password")}
        />
      ),
    });
  }
  for (const provider of providers.filter(isOAuth2Provider)) {
    methods.push({
      key: provider.name,
      button: (
        <SignInMethodButton
          icon={<KeyIcon />}
          label={provider.title}
          ariaLabel={provider.title}
          onClick={() => gate.requireAgreement(() => void startSsoSignIn(provider))}
        />
      ),
    });
  }

  const checkbox = <AgreementCheckbox agreed={gate.agreed} onAgreedChange={gate.setAgreed} />;
  return (
    <div className="signin-page" ref={container}>
      <div className="signin-column" ref={column} style={{ marginTop: offset }}>
        {wechat.panel ? (
          <WeChatQrPanel
            onBack={wechat.close}
            tip={wide ? undefined : t("auth.wechat-scan-tip-other-device")}
            desktop={wechat.panel.kind === "desktop" ? { authUrl: wechat.panel.authUrl, onResult: wechat.onResult } : undefined}
            web={
              wechat.panel.kind === "web"
                ? { ...wechat.panel, onResult: wechat.panel.selfRedirect ? wechat.onResult : undefined }
                : undefined
            }
          />
        ) : view === "intro" ? (
          <SignInIntro onStart={() => setView("sms")} methods={methods} agreement={checkbox} />
        ) : (
          <>
            <button type="button" className="signin-back" onClick={() => setView("intro")}>
              {"← "}
              {t("common.back")}
            </button>
            <AuthHeader subtitle={t("auth.intro-beats")} />
            {view === "sms" ? (
              <SmsSignInForm requireAgreement={gate.requireAgreement} agreementSlot={checkbox} />
            ) : (
              <PasswordSignInForm requireAgreement={gate.requireAgreement} agreementSlot={checkbox} />
            )}
          </>
        )}
      </div>
      <AgreementDialog
        open={gate.showConfirmDialog}
        onOpenChange={gate.setShowConfirmDialog}
        onConfirm={gate.confirmAgree}
        intent={gate.pendingIntent}
      />
    </div>
  );
}
