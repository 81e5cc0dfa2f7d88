// The signed-in user and the instance: their providers, the user queries, and the session's
// services as other parts of the frame need them.
export { AuthProvider } from "./AuthProvider";
export { useAuth, useOptionalAuth, useCurrentUser, type AuthState, type AuthValue } from "./auth-context";
export { InstanceProvider, useInstance, type InstanceState, type InstanceValue } from "./InstanceProvider";
export { instanceFlags } from "./instance-flags";
export type { InstanceSettingKey } from "./instance-settings";
export { mergeGeneralSetting, type GeneralSetting } from "./general-setting";
export { AUTH_GENERAL_SETTING_UPDATED, type GeneralSettingWrite } from "./general-setting-write";
export * from "./user-queries";
export { useBootSession, type BootSession } from "./boot-session";
export { serviceAccess } from "./service-access";
export { useAvatarUrl } from "./avatar";
