// The service records of the start-up caches, to and from their JSON form.
import { fromJson, toJson, type DescMessage, type JsonValue, type MessageShape } from "@bufbuild/protobuf";
import {
  InstanceProfileSchema,
  InstanceSettingSchema,
  ShortcutSchema,
  UserSchema,
  UserSetting_GeneralSettingSchema,
  UserSetting_WebhooksSettingSchema,
  type InstanceProfile,
  type InstanceSetting,
  type Shortcut,
  type User,
  type UserSetting_GeneralSetting,
  type UserSetting_WebhooksSetting,
} from "../service/api";
import type { StartupAuth, StartupInstance } from "../state/startup-cache";

export interface AuthRecords {
  currentUser: User;
  userGeneralSetting?: UserSetting_GeneralSetting;
  userWebhooksSetting?: UserSetting_WebhooksSetting;
  shortcuts: Shortcut[];
}
export interface InstanceRecords {
  profile: InstanceProfile;
  settings: InstanceSetting[];
}

type Json = Record<string, unknown>;
const read = <D extends DescMessage>(schema: D, json: Json): MessageShape<D> =>
  fromJson(schema, json as JsonValue, { ignoreUnknownFields: true });
const write = <D extends DescMessage>(schema: D, message: MessageShape<D>): Json => toJson(schema, message) as Json;

/** The records of a cached snapshot; none when a record does not read as its message. */
export function authFromCache(cache: StartupAuth): AuthRecords | undefined {
  try {
    return {
      currentUser: read(UserSchema, cache.currentUser),
      userGeneralSetting: cache.userGeneralSetting ? read(UserSetting_GeneralSettingSchema, cache.userGeneralSetting) : undefined,
      userWebhooksSetting: cache.userWebhooksSetting ? read(UserSetting_WebhooksSettingSchema, cache.userWebhooksSetting) : undefined,
      shortcuts: cache.shortcuts.map((s) => read(ShortcutSchema, s)),
    };
  } catch (e) {
    console.warn("[startupCache] auth snapshot unreadable, dropping:", e);
    return undefined;
  }
}

export function authToCache(auth: AuthRecords): StartupAuth {
  return {
    currentUser: write(UserSchema, auth.currentUser),
    userGeneralSetting: auth.userGeneralSetting ? write(UserSetting_GeneralSettingSchema, auth.userGeneralSetting) : null,
    userWebhooksSetting: auth.userWebhooksSetting ? write(UserSetting_WebhooksSettingSchema, auth.userWebhooksSetting) : null,
    shortcuts: auth.shortcuts.map((s) => write(ShortcutSchema, s)),
  };
}

export function instanceFromCache(cache: StartupInstance): InstanceRecords | undefined {
  try {
    return { profile: read(InstanceProfileSchema, cache.profile), settings: cache.settings.map((s) => read(InstanceSettingSchema, s)) };
  } catch (e) {
    console.warn("[startupCache] instance snapshot unreadable, dropping:", e);
    return undefined;
  }
}

/** The cached form; the storage setting stays out of it, since it carries the storage's secret keys. */
export function instanceToCache(instance: InstanceRecords): StartupInstance {
  const kept = instance.settings.filter((s) => s.value.case !== "storageSetting");
  return { profile: write(InstanceProfileSchema, instance.profile), settings: kept.map((s) => write(InstanceSettingSchema, s)) };
}
