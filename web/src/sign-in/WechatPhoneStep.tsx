// The phone step of a first WeChat sign-in: the service cannot match the WeChat account yet, so a
// verified phone number completes (or links) the account.
import { useState, type FormEvent } from "react";
import { Spinner, errorMessageKey, toast, useT } from "../kit";
import { authServiceClient } from "../frame/service/session/clients";
import type { SignInResponse } from "../frame/service/api";
import { LabelledField } from "./LabelledField";
import { codeFieldText } from "./phone";
import { useCountdown } from "./use-countdown";
import { useSubmitOnce } from "./use-submit-once";

const RESEND_SECONDS = 60;

export function WechatPhoneStep({ ticket, onSignedIn }: { ticket: string; onSignedIn(answer: SignInResponse): Promise<void> }) {
  const t = useT();
  const [phone, setPhone] = useState("");
  const [code, setCode] = useState("");
  const [countdown, startCountdown] = useCountdown();
  const { running: sending, run: runSend } = useSubmitOnce();
  const { running: submitting, run: runSubmit } = useSubmitOnce();

  const send = () =>
    runSend(async () => {
      try {
        await authServiceClient.sendSmsCode({ phone });
        startCountdown(RESEND_SECONDS);
      } catch (error) {
        toast.error(t(errorMessageKey(error, "auth.error-send-code-failed")));
      }
    });

  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (!phone || !code) return;
    void runSubmit(async () => {
      try {
        await onSignedIn(await authServiceClient.completeWechatSignIn({ ticket, phone, smsCode: code }));
      } catch (error) {
        toast.error(t(errorMessageKey(error, "auth.wechat-sign-in-failed")));
      }
    });
  };

  return (
    <div className="wechat-phone-layer">
      <form className="wechat-phone-card signin-form" onSubmit={submit} noValidate>
        <h2 className="wechat-phone-title">{t("auth.wechat-bind-phone-title")}</h2>
        <p className="wechat-phone-tip">{t("auth.wechat-bind-phone-tip")}</p>
        <LabelledField id="wechat-phone" label={t("auth.phone-number")}>
          <input
            id="wechat-phone"
            className="signin-input"
            type="tel"
            value={phone}
            placeholder={t("auth.phone-number-placeholder")}
            autoComplete="tel"
            required
            onChange={(e) => setPhone(e.target.value)}
          />
        </LabelledField>
        <LabelledField id="wechat-code" label={t("auth.verification-code")}>
          <div className="signin-code">
            <input
              id="wechat-code"
              className="signin-input"
              value={code}
              inputMode="numeric"
              maxLength={6}
              placeholder={t("auth.verification-code-placeholder")}
              autoComplete="one-time-code"
              required
              onChange={(e) => setCode(codeFieldText(e.target.value))}
            />
            <button
              type="button"
              className="signin-button"
              data-variant="outline"
              disabled={sending || countdown > 0 || !phone}
              onClick={() => void send()}
            >
              {sending ? <Spinner size="sm" /> : countdown > 0 ? `${countdown}s` : t("auth.send-code")}
            </button>
          </div>
        </LabelledField>
        <button type="submit" className="signin-button" data-size="lg" disabled={submitting}>
          {t("common.sign-in")}
          {submitting && <Spinner size="sm" />}
        </button>
      </form>
    </div>
  );
}
