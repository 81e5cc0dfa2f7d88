// Personal information: the avatar and the nickname, each saved to the user record at once.
import { useRef, useState } from "react";
import { useAuth, useUpdateUser } from "../../frame/session";
import { reportError, toast, useT } from "../../kit";
import { SettingGroup } from "../shell/SettingGroup";
import { ValueRow } from "../shell/rows";
import { avatarDataUrl } from "./avatar";
import { isValidNickname, normalizeNickname } from "./identity";

const A = "setting.account-section";

export function PersonalInfoGroup() {
  const t = useT();
  const { currentUser, refreshCurrentUser } = useAuth();
  const update = useUpdateUser();
  const picker = useRef<HTMLInputElement>(null);
  const [savingAvatar, setSavingAvatar] = useState(false);
  const [editing, setEditing] = useState<string>();
  if (!currentUser) return null;
  const invalid = editing !== undefined && !isValidNickname(normalizeNickname(editing));

  const save = async (field: "avatarUrl" | "displayName", value: string, mask: string) => {
    try {
      await update.mutateAsync({ user: { name: currentUser.name, [field]: value }, updateMask: [mask] });
      await refreshCurrentUser();
      toast.success(t("common.saved"));
      return true;
    } catch (error) {
      reportError(error, toast.error, { context: `Update ${mask}`, fallbackMessage: t("message.save-failed") });
      return false;
    }
  };

  const pickAvatar = async (file: File | undefined) => {
    if (!file) return;
    setSavingAvatar(true);
    try {
      await save("avatarUrl", await avatarDataUrl(file), "avatar_url");
    } finally {
      setSavingAvatar(false);
    }
  };

  const saveNickname = async () => {
    if (editing === undefined) return;
    const name = normalizeNickname(editing);
    if (!isValidNickname(name)) return void toast.error(t(`${A}.nickname-rules`));
    if (await save("displayName", name, "display_name")) setEditing(undefined);
  };

  return (
    <SettingGroup title={t("setting.preference-section.personal-info")}>
      <button type="button" className="setting-row" onClick={() => picker.current?.click()} disabled={savingAvatar}>
        <span className="setting-row-label">{t(`${A}.avatar`)}</span>
        {savingAvatar ? (
          <span className="setting-spinner" role="progressbar" aria-label={t("common.loading")} />
        ) : (
          <span className="setting-avatar" aria-hidden="true">
            {currentUser.avatarUrl ? (
              <img src={currentUser.avatarUrl} alt="" />
            ) : (
              (currentUser.displayName || currentUser.username).slice(0, 1)
            )}
          </span>
        )}
      </button>
      {editing === undefined ? (
        <ValueRow
          label={t(`${A}.nickname`)}
          value={currentUser.displayName || currentUser.username}
          onClick={() => setEditing(currentUser.displayName)}
        />
      ) : (
        <div className="setting-row setting-inline-edit">
          <label className="setting-row-label">
            <span>{t(`${A}.nickname`)}</span>
            <input
              className="setting-input"
              autoFocus
              maxLength={16}
              value={editing}
              aria-invalid={invalid}
              onChange={(e) => setEditing(e.target.value)}
              onKeyDown={(e) => {
                if (e.key === "Enter") void saveNickname();
                if (e.key === "Escape") setEditing(undefined);
              }}
            />
            <span className="setting-row-sublabel" data-invalid={invalid || undefined}>
              {t(`${A}.nickname-rules`)}
            </span>
          </label>
          <button
            type="button"
            className="setting-button"
            data-variant="primary"
            disabled={update.isPending}
            onClick={() => void saveNickname()}
          >
            {t("common.save")}
          </button>
        </div>
      )}
      <input
        ref={picker}
        type="file"
        accept="image/*"
        hidden
        data-testid="avatar-input"
        onChange={(e) => void pickAvatar(e.target.files?.[0])}
      />
    </SettingGroup>
  );
}
