// The instance settings by key: their resource names and the record of each kind in a list.
import { create } from "@bufbuild/protobuf";
import {
  InstanceSetting_GeneralSettingSchema,
  InstanceSetting_MemoRelatedSettingSchema,
  InstanceSetting_StorageSettingSchema,
  type InstanceSetting,
  type InstanceSetting_GeneralSetting,
  type InstanceSetting_MemoRelatedSetting,
  type InstanceSetting_StorageSetting,
} from "../service/api";

export type InstanceSettingKey = "GENERAL" | "MEMO_RELATED" | "STORAGE";
export const instanceSettingName = (key: InstanceSettingKey) => `instance/settings/${key}`;

type Kinds = {
  generalSetting: InstanceSetting_GeneralSetting;
  memoRelatedSetting: InstanceSetting_MemoRelatedSetting;
  storageSetting: InstanceSetting_StorageSetting;
};
const KEY_OF: Record<keyof Kinds, InstanceSettingKey> = {
  generalSetting: "GENERAL",
  memoRelatedSetting: "MEMO_RELATED",
  storageSetting: "STORAGE",
};
const EMPTY: { [K in keyof Kinds]: () => Kinds[K] } = {
  generalSetting: () => create(InstanceSetting_GeneralSettingSchema),
  memoRelatedSetting: () => create(InstanceSetting_MemoRelatedSettingSchema),
  storageSetting: () => create(InstanceSetting_StorageSettingSchema),
};

/** The setting of that kind under its name, else an empty record of the kind. */
export function settingOfKind<K extends keyof Kinds>(settings: readonly InstanceSetting[], kind: K): Kinds[K] {
  const found = settings.find((s) => s.name === instanceSettingName(KEY_OF[kind]) && s.value.case === kind);
  return (found?.value.value as Kinds[K] | undefined) ?? EMPTY[kind]();
}

/** The list with `setting` in place of the one of the same name (appended when there is none). */
export function replaceSetting(settings: readonly InstanceSetting[], setting: InstanceSetting): InstanceSetting[] {
  const index = settings.findIndex((s) => s.name === setting.name);
  return index < 0 ? [...settings, setting] : settings.map((s, i) => (i === index ? setting : s));
}
