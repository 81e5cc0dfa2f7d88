// Writing the user's general setting and telling the page's providers about the answer.
import { create } from "@bufbuild/protobuf";
import { UserSettingSchema, type UserSetting_GeneralSetting } from "../service/api";
import { loadClients } from "../service/session/load-clients";
import { mergeGeneralSetting } from "./general-setting";

/** The window event whose detail is the full general setting the service answered. */
export const AUTH_GENERAL_SETTING_UPDATED = "auth-general-setting-updated";

export interface GeneralSettingWrite {
  generalSetting: Partial<UserSetting_GeneralSetting>;
  updateMask: string[];
}

/**
 * Writes the fields of `updateMask` to "<user>/settings/GENERAL" and raises
 * "auth-general-setting-updated" with the answer. When the mask holds `theme` and the answer's theme
 * differs from the requested one, the requested theme is kept.
 */
export async function writeGeneralSetting(userName: string | undefined, write: GeneralSettingWrite): Promise<UserSetting_GeneralSetting> {
  if (!userName) throw new Error("No current user");
  const requested = mergeGeneralSetting(undefined, write.generalSetting);
  const { userServiceClient } = await loadClients();
  const answer = await userServiceClient.updateUserSetting({
    setting: create(UserSettingSchema, { name: `${userName}/settings/GENERAL`, value: { case: "generalSetting", value: requested } }),
    updateMask: { paths: write.updateMask },
  });
  let answered = answer.value.case === "generalSetting" ? answer.value.value : requested;
  if (write.updateMask.includes("theme") && write.generalSetting.theme !== undefined && answered.theme !== write.generalSetting.theme) {
    answered = mergeGeneralSetting(answered, { theme: write.generalSetting.theme });
  }
  window.dispatchEvent(new CustomEvent(AUTH_GENERAL_SETTING_UPDATED, { detail: answered }));
  return answered;
}
