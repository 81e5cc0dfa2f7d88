// Loading a user's settings: the general and webhooks settings and the saved filters, together.
import type { Shortcut, UserSetting_GeneralSetting, UserSetting_WebhooksSetting } from "../service/api";
import { loadClients } from "../service/session/load-clients";

export interface LoadedUserSettings {
  userGeneralSetting?: UserSetting_GeneralSetting;
  userWebhooksSetting?: UserSetting_WebhooksSetting;
  shortcuts: Shortcut[];
}

export async function loadUserSettings(userName: string): Promise<LoadedUserSettings> {
  const { shortcutServiceClient, userServiceClient } = await loadClients();
  const [{ settings }, { shortcuts }] = await Promise.all([
    userServiceClient.listUserSettings({ parent: userName }),
    shortcutServiceClient.listShortcuts({ parent: userName }),
  ]);
  const pick = <C extends "generalSetting" | "webhooksSetting">(kind: C) =>
    settings.find((s) => s.value.case === kind)?.value.value as
      (C extends "generalSetting" ? UserSetting_GeneralSetting : UserSetting_WebhooksSetting) | undefined;
  return { userGeneralSetting: pick("generalSetting"), userWebhooksSetting: pick("webhooksSetting"), shortcuts };
}
