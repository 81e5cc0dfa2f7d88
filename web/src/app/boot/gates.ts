// The two gates in front of the interface: a web view too old to run it, and the phones' privacy consent.
import { readStoredJson, writeStored } from "../../kit/storage";
import { STORAGE_KEYS } from "../../kit/storage-keys";
import type { ClientPlatform } from "../../frame/platform";

export const MIN_CHROMIUM_MAJOR = 99;

export interface EngineFeatures {
  userAgent: string;
  hasLayerBlockRule: boolean;
  hasObjectHasOwn: boolean;
}

export function chromiumMajor(userAgent: string): number | undefined {
  const m = /(?:Chrome|Chromium)\/(\d+)/.exec(userAgent);
  return m ? Number(m[1]) : undefined;
}

export function isWebViewTooOld(f: EngineFeatures): boolean {
  if (!f.hasLayerBlockRule || !f.hasObjectHasOwn) return true;
  const major = chromiumMajor(f.userAgent);
  return major !== undefined && major < MIN_CHROMIUM_MAJOR;
}

export function liveEngineFeatures(): EngineFeatures {
  const g = globalThis as unknown as { CSSLayerBlockRule?: unknown };
  return {
    userAgent: navigator.userAgent,
    hasLayerBlockRule: typeof g.CSSLayerBlockRule === "function",
    hasObjectHasOwn: typeof Object.hasOwn === "function",
  };
}

function consentValid(record: unknown): boolean {
  const version = (record as { version?: unknown } | null)?.version;
  return typeof record === "object" && record !== null && !Array.isArray(record) && typeof version === "number" && version >= 1;
}

/** Only the Android and HarmonyOS phones ask, and only until a valid consent is stored. */
export function needsPrivacyConsent(platform: ClientPlatform): boolean {
  if (platform !== "android" && platform !== "harmony") return false;
  return !consentValid(readStoredJson(STORAGE_KEYS.privacyConsent));
}

export function storePrivacyConsent(now = Date.now()): void {
  writeStored(STORAGE_KEYS.privacyConsent, JSON.stringify({ version: 1, ts: now }));
}
