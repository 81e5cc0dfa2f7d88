// Changing the account's e-mail address.
import { useEffect, useState } from "react";
import { useAuth, useUpdateUser } from "../../frame/session";
import { Dialog, reportError, toast, useT } from "../../kit";

const B = "setting.account-binding-section";

export function EmailDialog({ open, onClose }: { open: boolean; onClose(): void }) {
  const t = useT();
  const { currentUser, refreshCurrentUser } = useAuth();
  const update = useUpdateUser();
  const [email, setEmail] = useState(currentUser?.email ?? "");
  useEffect(() => setEmail(currentUser?.email ?? ""), [open, currentUser?.email]);
  if (!currentUser) return null;
  const save = async () => {
    try {
      await update.mutateAsync({ user: { name: currentUser.name, email: email.trim() }, updateMask: ["email"] });
      await refreshCurrentUser();
      toast.success(t(`${B}.email-updated`));
      onClose();
    } catch (error) {
      reportError(error, toast.error, { context: "Update email", fallbackMessage: t("message.save-failed") });
    }
  };
  return (
    <Dialog open={open} onClose={onClose} title={t(`${B}.email`)}>
      <div className="setting-form">
        <label className="setting-field">
          <span>{t(`${B}.email`)}</span>
          <input className="setting-input" type="email" value={email} onChange={(e) => setEmail(e.target.value)} />
        </label>
        <div className="setting-dialog-actions">
          <button type="button" className="setting-button" data-variant="primary" disabled={update.isPending} onClick={() => void save()}>
            {t("common.save")}
          </button>
        </div>
      </div>
    </Dialog>
  );
}
