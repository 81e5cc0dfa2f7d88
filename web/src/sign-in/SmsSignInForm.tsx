// The phone number and text-message code form: a code first, then the sign-in, which also
// creates the account of a new number on the service.
import { useState, type FormEvent } from "react";
import { Spinner, authErrorMessageKey, toast, useT } from "../kit";
import { loadClients } from "../frame/service/session";
import { useFinishSignIn } from "./finish-sign-in";
import { LabelledField } from "./LabelledField";
import type { SignInFormProps } from "./PasswordSignInForm";
import { codeFieldText, isValidPhone, phoneFieldText, phoneValue } from "./phone";
import { useCountdown } from "./use-countdown";
import { useSubmitOnce } from "./use-submit-once";

const RESEND_SECONDS = 60;

export function SmsSignInForm({ requireAgreement, agreementSlot }: SignInFormProps) {
  const t = useT();
  const finish = useFinishSignIn();
  const [phoneText, setPhoneText] = useState("");
  const [code, setCode] = useState("");
  const [phoneTouched, setPhoneTouched] = useState(false);
  const [codeTouched, setCodeTouched] = useState(false);
  const [codeShown, setCodeShown] = useState(false);
  const { running: sending, run: runSend } = useSubmitOnce();
  const { running: signingIn, run: runSignIn } = useSubmitOnce();
  const [countdown, startCountdown] = useCountdown();

  const phone = phoneValue(phoneText);
  const phoneValid = isValidPhone(phone);
  const phoneMessage = phoneTouched && !phoneValid ? t(phone ? "auth.phone-number-invalid" : "auth.phone-number-required") : "";

  const send = async () => {
    if (!phoneValid || countdown > 0) return;
    await runSend(async () => {
      try {
        const { authServiceClient } = await loadClients();
        await authServiceClient.sendSmsCode({ phone });
        startCountdown(RESEND_SECONDS);
        setCodeShown(true);
        setCodeTouched(false);
      } catch (e) {
        console.error("send sms code failed", e);
        toast.error(t(authErrorMessageKey(e, "auth.error-send-code-failed")));
      }
    });
  };

  const requestCode = () => {
    setPhoneTouched(true);
    if (phoneValid) requireAgreement(() => void send(), "sms");
  };

  const signIn = async () => {
    setPhoneTouched(true);
    setCodeTouched(true);
    if (!phoneValid || !code) return;
    await runSignIn(async () => {
      try {
        const { authServiceClient } = await loadClients();
        const answer = await authServiceClient.signIn({ credentials: { case: "smsCredentials", value: { phone, code } } });
        await finish(answer);
      } catch (e) {
        console.error("sign-in failed", e);
        toast.error(t(authErrorMessageKey(e)));
      }
    });
  };

  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (!codeShown) requestCode();
    else requireAgreement(() => void signIn(), "sms");
  };

  return (
    <form className="signin-form" onSubmit={submit} noValidate>
      <LabelledField id="signin-phone" label={t("auth.phone-number")} message={phoneMessage}>
        <div className="signin-phone">
          <span className="signin-phone-prefix">+86</span>
          <input
            id="signin-phone"
            className="signin-input"
            value={phoneText}
            placeholder={t("auth.phone-number-placeholder")}
            inputMode="numeric"
            autoComplete="tel"
            maxLength={11}
            readOnly={signingIn}
            onChange={(e) => setPhoneText(phoneFieldText(e.target.value))}
            onBlur={() => phoneText && setPhoneTouched(true)}
          />
        </div>
      </LabelledField>
      {codeShown && (
        <div className="signin-code-row">
          <LabelledField
            id="signin-code"
            label={t("auth.verification-code")}
            message={codeTouched && !code ? t("auth.verification-code-placeholder") : ""}
          >
            <div className="signin-code">
              <input
                id="signin-code"
                className="signin-input"
                value={code}
                placeholder={t("auth.verification-code-placeholder")}
                inputMode="numeric"
                autoComplete="one-time-code"
                readOnly={signingIn}
                onChange={(e) => setCode(codeFieldText(e.target.value))}
                onBlur={() => code && setCodeTouched(true)}
              />
              <button
                type="button"
                className="signin-button"
                data-variant="outline"
                disabled={countdown > 0 || sending}
                onClick={requestCode}
              >
                {countdown > 0 ? t("auth.resend-in", { seconds: countdown }) : t("auth.send-code")}
              </button>
            </div>
          </LabelledField>
        </div>
      )}
      {codeShown ? (
        <button type="submit" className="signin-button" data-size="lg" disabled={signingIn || code.length < 6}>
          {signingIn ? <Spinner size="sm" /> : t("auth.sign-in-or-register")}
        </button>
      ) : (
        <button type="submit" className="signin-button" data-size="lg" disabled={sending || !phoneValid}>
          {sending ? <Spinner size="sm" /> : t("auth.send-code")}
        </button>
      )}
      {agreementSlot}
      <p className="signin-note">
        {t("auth.auto-create-account")}
        {codeShown && ` · ${t("auth.cannot-receive-code")}`}
      </p>
    </form>
  );
}
