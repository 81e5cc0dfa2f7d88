// The start-up caches of the signed-in user and the instance profile: JSON records in local
// storage that let a page draw the signed-in frame before (or without) the service's answer.
import { readStored, removeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";

type Json = Record<string, unknown>;

export interface StartupAuth {
  currentUser: Json;
  userGeneralSetting: Json | null;
  userWebhooksSetting: Json | null;
  shortcuts: Json[];
}
export interface StartupInstance {
  profile: Json;
  settings: Json[];
}

const isRecord = (v: unknown): v is Json => typeof v === "object" && v !== null && !Array.isArray(v);

function readRecord(key: string, what: string): Json | undefined | "unreadable" {
  const text = readStored(key);
  if (text === null) return undefined;
  try {
    const value: unknown = JSON.parse(text);
    if (!isRecord(value)) throw new Error("not a record");
    return value;
  } catch (e) {
    console.warn(`[startupCache] ${what} snapshot unreadable, dropping:`, e);
    removeStored(key);
    return "unreadable";
  }
}

/** The cached signed-in user; none (and the cache removed) when no access token is stored. */
export function readStartupAuthCache(accessToken: string | null | undefined): StartupAuth | undefined {
  if (!accessToken) {
    removeStored(STORAGE_KEYS.startupAuth);
    return undefined;
  }
  const record = readRecord(STORAGE_KEYS.startupAuth, "auth");
  if (!isRecord(record) || !isRecord(record.user)) return undefined;
  return {
    currentUser: record.user,
    userGeneralSetting: isRecord(record.general) ? record.general : null,
    userWebhooksSetting: isRecord(record.webhooks) ? record.webhooks : null,
    shortcuts: Array.isArray(record.shortcuts) ? record.shortcuts.filter(isRecord) : [],
  };
}

export function readStartupInstanceCache(): StartupInstance | undefined {
  const record = readRecord(STORAGE_KEYS.startupInstance, "instance");
  if (!isRecord(record) || !isRecord(record.profile) || !Array.isArray(record.settings)) return undefined;
  return { profile: record.profile, settings: record.settings.filter(isRecord) };
}

function write(key: string, value: unknown): void {
  try {
    localStorage.setItem(key, JSON.stringify(value));
  } catch (e) {
    console.warn("[startupCache] write failed:", e);
  }
}

export function writeStartupAuthCache(auth: StartupAuth): void {
  write(STORAGE_KEYS.startupAuth, {
    user: auth.currentUser,
    general: auth.userGeneralSetting,
    webhooks: auth.userWebhooksSetting,
    shortcuts: auth.shortcuts,
  });
}

export function writeStartupInstanceCache(instance: StartupInstance): void {
  write(STORAGE_KEYS.startupInstance, instance);
}

export const removeStartupAuthCache = () => removeStored(STORAGE_KEYS.startupAuth);
