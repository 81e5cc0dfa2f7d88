// The user's general setting: its defaults and the field-by-field merge of a partial setting.
import { create } from "@bufbuild/protobuf";
import { UserSetting_GeneralSettingSchema, type UserSetting_GeneralSetting } from "../service/api";

export type GeneralSetting = UserSetting_GeneralSetting;
export type GeneralSettingFields = Omit<GeneralSetting, "$typeName" | "$unknown">;

/** Fields whose default is not the empty value of their kind. */
const DEFAULTS: Partial<GeneralSettingFields> = {
  fontSize: "16",
  memoFold: "auto",
  reviewReminderTime: "09:00",
  reviewDailyGoal: 5,
};

/** The fields a setting carries. The service leaves empty values out of its records, so a field
 * with a non-empty default counts as missing while it holds the empty value of its kind. */
function definedFields(value: Partial<GeneralSettingFields> | undefined): Partial<GeneralSettingFields> {
  const out: Record<string, unknown> = {};
  for (const [key, field] of Object.entries(value ?? {})) {
    if (field === undefined || key.startsWith("$")) continue;
    if (key in DEFAULTS && (field === "" || field === 0)) continue;
    out[key] = field;
  }
  return out;
}

/** A partial setting merged into the current one; a field missing from both takes its default. */
export function mergeGeneralSetting(
  current: Partial<GeneralSettingFields> | undefined,
  partial: Partial<GeneralSettingFields> | undefined,
): GeneralSetting {
  return create(UserSetting_GeneralSettingSchema, { ...DEFAULTS, ...definedFields(current), ...definedFields(partial) });
}
