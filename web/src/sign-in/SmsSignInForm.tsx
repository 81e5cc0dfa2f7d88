// The phone number and text-message code form: a code first, then the sign-in, which also
// creates the account of a new number on the service.
import { useRef, useState, type FormEvent } from "react";
import { Spinner, authErrorMessageKey, toast, useT } from "../kit";
import { authServiceClient } from "../frame/service/session";
import { useFinishSignIn } from "./finish-sign-in";
import type { SignInFormProps } from "./PasswordSignInForm";
import { codeFieldText, isValidPhone, phoneFieldText, phoneValue } from "./phone";
import { useCountdown } from "./use-countdown";

const RESEND_SECONDS = 60;

export function SmsSignInForm({ requireAgreement, agreementSlot }: SignInFormProps) {
  const t = useT();
  const finish = useFinishSignIn();
  const [phoneText, setPhoneText] = useState("");
  const [code, setCode] = useState("");
  const [phoneTouched, setPhoneTouched] = useState(false);
  const [codeTouched, setCodeTouched] = useState(false);
  const [codeShown, setCodeShown] = useState(false);
  const [sending, setSending] = useState(false);
  const [signingIn, setSigningIn] = useState(false);
  const [countdown, startCountdown] = useCountdown();
  const inFlight = useRef(false);
  const sendingRef = useRef(false);

  const phone = phoneValue(phoneText);
  const phoneValid = isValidPhone(phone);
  const phoneMessage = phoneTouched && !phoneValid ? t(phone ? "auth.phone-number-invalid" : "auth.phone-number-required") : "";

  const send = async () => {
    if (!phoneValid || sendingRef.current || countdown > 0) return;
    sendingRef.current = true;
    setSending(true);
    try {
      await authServiceClient.sendSmsCode({ phone });
      startCountdown(RESEND_SECONDS);
      setCodeShown(true);
      setCodeTouched(false);
    } catch (e) {
      console.error("send sms code failed", e);
      toast.error(t(authErrorMessageKey(e, "auth.error-send-code-failed")));
    } finally {
      sendingRef.current = false;
      setSending(false);
    }
  };

  const requestCode = () => {
    setPhoneTouched(true);
    if (phoneValid) requireAgreement(() => void send(), "sms");
  };

  const signIn = async () => {
    setPhoneTouched(true);
    setCodeTouched(true);
    if (!phoneValid || !code || inFlight.current) return;
    inFlight.current = true;
    setSigningIn(true);
    try {
      const answer = await authServiceClient.signIn({ credentials: { case: "smsCredentials", value: { phone, code } } });
      await finish(answer);
    } catch (e) {
      console.error("sign-in failed", e);
      toast.error(t(authErrorMessageKey(e)));
    } finally {
      inFlight.current = false;
      setSigningIn(false);
    }
  };

  const submit = (e: FormEvent) => {
    e.preventDefault();
    if (!codeShown) requestCode();
    else requireAgreement(() => void signIn(), "sms");
  };

  return (
    <form className="signin-form" onSubmit={submit} noValidate>
      <label className="signin-label" htmlFor="signin-phone">
        {t("auth.phone-number")}
      </label>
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
      <p className="signin-message" role="alert">
        {phoneMessage}
      </p>
      {codeShown && (
        <div className="signin-code-row">
          <label className="signin-label" htmlFor="signin-code">
            {t("auth.verification-code")}
          </label>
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
            <button type="button" className="signin-button" data-variant="outline" disabled={countdown > 0 || sending} onClick={requestCode}>
              {countdown > 0 ? t("auth.resend-in", { seconds: countdown }) : t("auth.send-code")}
            </button>
          </div>
          <p className="signin-message" role="alert">
            {codeTouched && !code ? t("auth.verification-code-placeholder") : ""}
          </p>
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
