// The user's shortcut bindings: the overrides kept as a user setting by the service, and the effective
// map they make with the registry.
import { create } from "@bufbuild/protobuf";
import {
  Code,
  ConnectError,
  UserSettingSchema,
  UserSetting_KeyboardShortcutsSettingSchema,
  type UserSetting_KeyboardShortcutsSetting_Override,
} from "../frame/service/api";
import { userServiceClient } from "../frame/service/session/clients";
import { isMacPlatform, platformDefault, shortcutEntry, SHORTCUTS } from "./registry";
import { sameCombo } from "./combo";

export interface ShortcutOverride {
  id: string;
  keyCombo: string;
}

export type BindingMap = Record<string, string>;

export const shortcutSettingName = (userName: string) => `${userName}/settings/KEYBOARD_SHORTCUTS`;

/** Every registry id with its platform default, then each override of a known id. */
export function effectiveBindings(overrides: readonly ShortcutOverride[], mac = isMacPlatform()): BindingMap {
  const map: BindingMap = Object.fromEntries(SHORTCUTS.map((e) => [e.id, platformDefault(e, mac)]));
  for (const o of overrides) if (Object.hasOwn(map, o.id)) map[o.id] = o.keyCombo;
  return map;
}

/** The overrides after binding `id` to `combo`; a combination equal to the platform default drops the entry. */
export function withBinding(overrides: readonly ShortcutOverride[], id: string, combo: string, mac = isMacPlatform()): ShortcutOverride[] {
  const entry = shortcutEntry(id);
  if (!entry) throw new Error(`unknown shortcut id: ${id}`);
  const rest = overrides.filter((o) => o.id !== id);
  return sameCombo(combo, platformDefault(entry, mac)) ? rest : [...rest, { id, keyCombo: combo }];
}

const plain = (o: UserSetting_KeyboardShortcutsSetting_Override): ShortcutOverride => ({ id: o.id, keyCombo: o.keyCombo });

/** The stored overrides; no stored setting means none. */
export async function fetchOverrides(userName: string): Promise<ShortcutOverride[]> {
  try {
    const setting = await userServiceClient.getUserSetting({ name: shortcutSettingName(userName) });
    return setting.value.case === "keyboardShortcutsSetting" ? setting.value.value.overrides.map(plain) : [];
  } catch (error) {
    if (ConnectError.from(error).code === Code.NotFound) return [];
    throw error;
  }
}

export async function writeOverrides(userName: string, overrides: readonly ShortcutOverride[]): Promise<void> {
  const value = create(UserSetting_KeyboardShortcutsSettingSchema, { overrides: overrides.map((o) => ({ ...o })) });
  await userServiceClient.updateUserSetting({
    setting: create(UserSettingSchema, { name: shortcutSettingName(userName), value: { case: "keyboardShortcutsSetting", value } }),
    updateMask: { paths: ["value"] },
  });
}
