// "Create webhook": a title and the payload URL, both required.
import { useState } from "react";
import { Dialog, reportError, toast, useT } from "../../kit";
import { userServiceClient } from "../../frame/service/session/clients";

export function CreateWebhookDialog({ parent, onClose, onCreated }: { parent?: string; onClose(): void; onCreated(): void }) {
  const t = useT();
  const [displayName, setDisplayName] = useState("");
  const [url, setUrl] = useState("");
  const [busy, setBusy] = useState(false);

  async function create() {
    if (!displayName.trim() || !url.trim()) return toast.error(t("message.fill-all-required-fields"));
    if (!parent) return toast.error(t("auth.user-not-authenticated"));
    setBusy(true);
    try {
      await userServiceClient.createUserWebhook({ parent, webhook: { displayName, url } });
      onCreated();
      onClose();
    } catch (e) {
      reportError(e, toast.error, { context: "Create webhook" });
    } finally {
      setBusy(false);
    }
  }

  return (
    <Dialog open onClose={onClose} title={t("setting.developer-section.create-webhook")}>
      <label className="setting-field">
        {t("setting.developer-section.webhook-title")}
        <input value={displayName} onChange={(e) => setDisplayName(e.target.value)} />
      </label>
      <label className="setting-field">
        {t("setting.developer-section.payload-url")}
        <input value={url} placeholder="https://" onChange={(e) => setUrl(e.target.value)} />
      </label>
      <footer className="setting-dialog-actions">
        <button type="button" className="setting-button" data-variant="primary" disabled={busy} onClick={() => void create()}>
          {t("setting.developer-section.create")}
        </button>
      </footer>
    </Dialog>
  );
}
