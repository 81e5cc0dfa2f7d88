// Asking for the deletion of the account: the consequences, a verification, then the purge date.
import { useEffect, useState } from "react";
import { useAuth, useUserStats } from "../../frame/session";
import { i18n } from "../../kit/i18n";
import { authServiceClient, userServiceClient } from "../../frame/service/session/clients";
import { Dialog, errorMessageKey, formatDate, reportError, toast, useT } from "../../kit";
import { deletionSummary, isDeletionWord } from "./deletion-summary";
import { digitsOnly } from "./identity";
import { useCooldown } from "./PhoneDialog";
import { signOutAndLeave } from "./sign-out";

const D = "setting.account-deletion-section";
export const SIGN_OUT_AFTER_MS = 2500;

export function AccountDeletionDialog({ open, onClose, boundPhone }: { open: boolean; onClose(): void; boundPhone: string }) {
  const t = useT();
  const { currentUser, logout } = useAuth();
  const stats = useUserStats(open ? currentUser?.name : undefined);
  const [step, setStep] = useState<1 | 2 | 3>(1);
  const [understood, setUnderstood] = useState(false);
  const [code, setCode] = useState("");
  const [word, setWord] = useState("");
  const [busy, setBusy] = useState(false);
  const [purgeAt, setPurgeAt] = useState<Date>();
  const [cooldown, startCooldown] = useCooldown();
  const leave = () => void signOutAndLeave(logout);

  useEffect(() => {
    if (step !== 3) return;
    const timer = setTimeout(leave, SIGN_OUT_AFTER_MS);
    return () => clearTimeout(timer);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [step]);

  const sendCode = async () => {
    try {
      await authServiceClient.sendSmsCode({ phone: "" });
      startCooldown();
    } catch (error) {
      reportError(error, toast.error, { context: "Send SMS code" });
    }
  };
  const submit = async () => {
    setBusy(true);
    try {
      const info = await userServiceClient.requestAccountDeletion({ smsCode: boundPhone ? code : "" });
      setPurgeAt(info.purgeAt ? new Date(Number(info.purgeAt.seconds) * 1000) : undefined);
      setStep(3);
    } catch (error) {
      console.error("Request account deletion:", error);
      toast.error(t(errorMessageKey(error, `${D}.submit-failed`)));
    } finally {
      setBusy(false);
    }
  };

  const summary = deletionSummary(stats.data, new Date());
  const closable = !(busy || step === 3);
  const verified = boundPhone ? code.length === 6 : isDeletionWord(word);
  return (
    <Dialog open={open} onClose={() => closable && onClose()} title={t(`${D}.dialog-title`)}>
      <div className="setting-form">
        {step === 1 && (
          <>
            {summary && summary.count >= 10 && (
              <div className="deletion-summary">
                <strong className="deletion-count">{summary.count}</strong>
                <p>
                  {t(`${D}.summary-days`, { days: summary.days })} ·{" "}
                  {t(`${D}.summary-span-${summary.span.unit}`, { count: summary.span.value })}
                </p>
                <p>{t(`${D}.summary-first`, { date: formatDate(summary.first, i18n.language) })}</p>
              </div>
            )}
            {summary && summary.count < 10 && (
              <p>{t(`${D}.summary-short`, { rarid: summary.count, date: formatDate(summary.first, i18n.language) })}</p>
            )}
            <ul className="deletion-consequences">
              <li>{t(`${D}.consequence-data`)}</li>
              <li>{t(`${D}.consequence-bindings`)}</li>
              <li>{t(`${D}.consequence-cooling-off`)}</li>
            </ul>
            <label className="setting-check">
              <input type="checkbox" checked={understood} onChange={(e) => setUnderstood(e.target.checked)} />
              {t(`${D}.understand`)}
            </label>
            <div className="setting-dialog-actions">
              <button type="button" className="setting-button" onClick={onClose}>
                {t(`${D}.think-again`)}
              </button>
              <button type="button" className="setting-button" data-variant="destructive" disabled={!understood} onClick={() => setStep(2)}>
                {t(`${D}.continue`)}
              </button>
            </div>
          </>
        )}
        {step === 2 && (
          <>
            {boundPhone ? (
              <>
                <p>{t(`${D}.verify-phone`, { phone: boundPhone })}</p>
                <div className="setting-inline">
                  <input
                    className="setting-input"
                    inputMode="numeric"
                    aria-label={t("setting.account-binding-section.code")}
                    value={code}
                    onChange={(e) => setCode(digitsOnly(e.target.value, 6))}
                  />
                  <button type="button" className="setting-button" disabled={cooldown > 0} onClick={() => void sendCode()}>
                    {cooldown > 0 ? `${cooldown}s` : t("setting.account-binding-section.get-code")}
                  </button>
                </div>
              </>
            ) : (
              <label className="setting-field">
                <span>{t(`${D}.verify-word`)}</span>
                <input className="setting-input" value={word} onChange={(e) => setWord(e.target.value)} />
              </label>
            )}
            <div className="setting-dialog-actions">
              <button
                type="button"
                className="setting-button"
                data-variant="destructive"
                disabled={!verified || busy}
                onClick={() => void submit()}
              >
                {t(`${D}.confirm`)}
              </button>
            </div>
          </>
        )}
        {step === 3 && (
          <>
            <p>{purgeAt ? t(`${D}.success-desc`, { date: formatDate(purgeAt, i18n.language) }) : t(`${D}.success-desc-no-date`)}</p>
            <div className="setting-dialog-actions">
              <button type="button" className="setting-button" data-variant="primary" onClick={leave}>
                {t(`${D}.got-it`)}
              </button>
            </div>
          </>
        )}
      </div>
    </Dialog>
  );
}
