// The customise dialog of the server's name, icon and description; saved at once into the
// general setting, every other field kept.
import { clone, create } from "@bufbuild/protobuf";
import { useState } from "react";
import { useInstance } from "../../frame/session";
import { Dialog, reportError, toast, useT } from "../../kit";
import {
  InstanceSettingSchema,
  InstanceSetting_GeneralSettingSchema,
  type InstanceSetting_GeneralSetting,
  type InstanceSetting_GeneralSetting_CustomProfile,
} from "../../frame/service/api";

export function CustomProfileDialog(props: {
  profile: InstanceSetting_GeneralSetting_CustomProfile;
  general: InstanceSetting_GeneralSetting;
  onClose(): void;
}) {
  const t = useT();
  const instance = useInstance();
  const [title, setTitle] = useState(props.profile.title);
  const [logoUrl, setLogoUrl] = useState(props.profile.logoUrl);
  const [description, setDescription] = useState(props.profile.description);
  const [saving, setSaving] = useState(false);

  async function save() {
    if (!title.trim()) return toast.error(t("setting.title-cannot-empty"));
    setSaving(true);
    try {
      const general = clone(InstanceSetting_GeneralSettingSchema, instance.generalSetting);
      general.customProfile = { ...props.profile, title, logoUrl, description } as InstanceSetting_GeneralSetting_CustomProfile;
      await instance.updateSetting(
        create(InstanceSettingSchema, { name: "instance/settings/GENERAL", value: { case: "generalSetting", value: general } }),
      );
      await instance.fetchSetting("GENERAL");
      props.onClose();
    } catch (e) {
      reportError(e, toast.error, { context: "Update customized profile", fallbackMessage: "Failed to update profile" });
    } finally {
      setSaving(false);
    }
  }

  return (
    <Dialog open onClose={props.onClose} title={t("setting.system-section.customize")}>
      <label className="setting-field">
        {t("setting.system-section.server-name")}
        <input value={title} onChange={(e) => setTitle(e.target.value)} />
      </label>
      <label className="setting-field">
        {t("setting.system-section.icon-url")}
        <input value={logoUrl} onChange={(e) => setLogoUrl(e.target.value)} />
      </label>
      <label className="setting-field">
        {t("setting.system-section.description")}
        <textarea value={description} onChange={(e) => setDescription(e.target.value)} />
      </label>
      <footer className="setting-dialog-actions">
        <button
          type="button"
          className="setting-button"
          onClick={() => {
            setTitle("quilvane");
            setLogoUrl("/logo.webp");
            setDescription("");
          }}
        >
          {t("setting.system-section.restore")}
        </button>
        <button type="button" className="setting-button" data-variant="primary" disabled={saving} onClick={() => void save()}>
          {saving ? t("setting.system-section.saving") : t("common.save")}
        </button>
      </footer>
    </Dialog>
  );
}
