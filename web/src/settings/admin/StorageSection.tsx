// The "storage" administration section: where attachments are kept, the upload limit, and the S3
// bucket. The access key secret is write-only: typed into a masked field, never shown or logged.
import { create } from "@bufbuild/protobuf";
import {
  InstanceSetting_StorageSetting_S3ConfigSchema,
  InstanceSetting_StorageSetting_StorageType as StorageType,
  InstanceSetting_StorageSettingSchema,
} from "../../frame/service/api";
import { useT } from "../../kit";
import { ToggleRow } from "../shell/rows";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { parseUploadLimit, storageValid } from "./instance-values";
import { useSettingDraft } from "./useSettingDraft";

const TYPES = [
  [StorageType.DATABASE, "setting.storage-section.type-database"],
  [StorageType.LOCAL, "setting.storage-section.type-local"],
  [StorageType.S3, "setting.storage-section.type-s3"],
] as const;
const S3_FIELDS = [
  ["accessKeyId", "setting.storage-section.access-key-id"],
  ["accessKeySecret", "setting.storage-section.access-key-secret"],
  ["endpoint", "setting.storage-section.endpoint"],
  ["region", "setting.storage-section.region"],
  ["bucket", "setting.storage-section.bucket"],
] as const;

export function StorageSection() {
  const t = useT();
  const { draft, edit, changed, saving, save } = useSettingDraft(
    InstanceSetting_StorageSettingSchema,
    "STORAGE",
    "storageSetting",
    "Update storage settings",
  );
  const s3 = draft.s3Config ?? create(InstanceSetting_StorageSetting_S3ConfigSchema);
  const editS3 = (field: (typeof S3_FIELDS)[number][0], value: string) =>
    edit((d) => {
      d.s3Config ??= create(InstanceSetting_StorageSetting_S3ConfigSchema);
      d.s3Config[field] = value;
    });

  return (
    <SectionFrame>
      <SettingGroup title={t("setting.storage-section.type")}>
        {TYPES.map(([type, key]) => (
          <label key={type} className="setting-row">
            <input
              type="radio"
              name="storage-type"
              checked={draft.storageType === type}
              onChange={() => edit((d) => void (d.storageType = type))}
            />{" "}
            {t(key)}
          </label>
        ))}
      </SettingGroup>
      <SettingGroup>
        <label className="setting-row">
          <span className="setting-row-label">
            <span>{t("setting.storage-section.upload-limit")}</span>
            <span className="setting-row-sublabel">{t("setting.storage-section.upload-limit-hint")}</span>
          </span>
          <input
            value={String(draft.uploadSizeLimitMb)}
            onChange={(e) => edit((d) => void (d.uploadSizeLimitMb = parseUploadLimit(e.target.value)))}
          />
        </label>
        {draft.storageType !== StorageType.DATABASE && (
          <label className="setting-row">
            <span className="setting-row-label">{t("setting.storage-section.filepath-template")}</span>
            <input
              value={draft.filepathTemplate}
              placeholder="assets/{timestamp}_{filename}"
              onChange={(e) => edit((d) => void (d.filepathTemplate = e.target.value))}
            />
          </label>
        )}
      </SettingGroup>
      {draft.storageType === StorageType.S3 && (
        <SettingGroup title="S3">
          {S3_FIELDS.map(([field, key]) => (
            <label key={field} className="setting-row">
              <span className="setting-row-label">{t(key)}</span>
              <input
                type={field === "accessKeySecret" ? "password" : "text"}
                autoComplete={field === "accessKeySecret" ? "new-password" : "off"}
                value={s3[field]}
                onChange={(e) => editS3(field, e.target.value)}
              />
            </label>
          ))}
          <ToggleRow
            label={t("setting.storage-section.path-style")}
            checked={s3.usePathStyle}
            onCheckedChange={(v) =>
              edit((d) => {
                d.s3Config ??= create(InstanceSetting_StorageSetting_S3ConfigSchema);
                d.s3Config.usePathStyle = v;
              })
            }
          />
        </SettingGroup>
      )}
      <button
        type="button"
        className="setting-button"
        data-variant="primary"
        disabled={!changed || !storageValid(draft) || saving}
        onClick={() => void save()}
      >
        {t("common.save")}
      </button>
    </SectionFrame>
  );
}
