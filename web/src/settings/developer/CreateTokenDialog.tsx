// "Create API Key": description and expiry; the new key is shown once, copied at once, and the
// inputs lock while it shows.
import { useEffect, useState } from "react";
import { Dialog, reportError, toast, useT } from "../../kit";
import { userServiceClient } from "../../frame/service/session/clients";

const EXPIRY = [
  { days: 30, key: "setting.developer-section.expire-month" },
  { days: 90, key: "setting.developer-section.expire-90" },
  { days: 0, key: "setting.developer-section.never" },
] as const;

export function CreateTokenDialog({ parent, onClose }: { parent: string; onClose(): void }) {
  const t = useT();
  const [description, setDescription] = useState("");
  const [days, setDays] = useState<number>(30);
  const [token, setToken] = useState<string>();
  const [copied, setCopied] = useState(false);
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    if (!copied) return;
    const timer = setTimeout(() => setCopied(false), 2000);
    return () => clearTimeout(timer);
  }, [copied]);

  const copy = (text: string) =>
    navigator.clipboard?.writeText(text).then(
      () => setCopied(true),
      () => undefined,
    );

  async function create() {
    if (!description.trim()) return toast.error(t("message.description-is-required"));
    setBusy(true);
    try {
      const answer = await userServiceClient.createPersonalAccessToken({ parent, description, expiresInDays: days });
      setToken(answer.token);
      void copy(answer.token);
    } catch (e) {
      reportError(e, toast.error, { context: "Create access token" });
    } finally {
      setBusy(false);
    }
  }

  const locked = token !== undefined || busy;
  return (
    <Dialog open onClose={onClose} title={t("setting.developer-section.create-key")}>
      <label className="setting-field">
        {t("setting.developer-section.description")}
        <input value={description} disabled={locked} onChange={(e) => setDescription(e.target.value)} />
      </label>
      <fieldset className="setting-field" disabled={locked}>
        <legend>{t("setting.developer-section.expiration")}</legend>
        {EXPIRY.map((o) => (
          <label key={o.days}>
            <input type="radio" name="expiry" checked={days === o.days} onChange={() => setDays(o.days)} /> {t(o.key)}
          </label>
        ))}
      </fieldset>
      {token !== undefined && (
        <div className="setting-field">
          <p>{t("setting.developer-section.copy-now")}</p>
          <input readOnly value={token} aria-label={t("setting.developer-section.api-key")} />
          <button type="button" className="setting-button" onClick={() => void copy(token)}>
            {copied ? t("common.copied") : t("setting.developer-section.copy")}
          </button>
        </div>
      )}
      <footer className="setting-dialog-actions">
        {token === undefined && (
          <button type="button" className="setting-button" data-variant="primary" disabled={busy} onClick={() => void create()}>
            {t("setting.developer-section.create")}
          </button>
        )}
        <button type="button" className="setting-button" onClick={onClose}>
          {t("common.close")}
        </button>
      </footer>
    </Dialog>
  );
}
