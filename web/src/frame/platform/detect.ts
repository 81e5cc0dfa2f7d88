// Where the interface runs, decided once at load. Every page asks these predicates instead of
// testing the platform itself.
import { currentWindowLabel, isHarmonyShell, isInShell } from "../native";

export type ClientPlatform = "desktop" | "ios" | "android" | "harmony" | "web";

export interface PlatformInputs {
  inShell: boolean;
  userAgent: string;
  maxTouchPoints: number;
  isHarmonyShell: boolean;
}

export function detectPlatform(p: PlatformInputs): ClientPlatform {
  if (p.isHarmonyShell) return "harmony";
  if (!p.inShell) return "web";
  const ua = p.userAgent.toLowerCase();
  if (ua.includes("iphone") || ua.includes("ipad") || ua.includes("ipod")) return "ios";
  if (ua.includes("macintosh") && p.maxTouchPoints > 1) return "ios";
  if (ua.includes("android")) return "android";
  return "desktop";
}

function userAgent(): string {
  return typeof navigator === "undefined" ? "" : navigator.userAgent;
}

export function currentPlatform(): ClientPlatform {
  return detectPlatform({
    inShell: isInShell(),
    userAgent: userAgent(),
    maxTouchPoints: typeof navigator === "undefined" ? 0 : (navigator.maxTouchPoints ?? 0),
    isHarmonyShell: isHarmonyShell(),
  });
}

export const clientPlatform: ClientPlatform = currentPlatform();

export const isMacDesktop = (): boolean => clientPlatform === "desktop" && /macintosh|mac os x/i.test(userAgent());

export const isWindowsMainWindow: boolean = clientPlatform === "desktop" && /windows/i.test(userAgent()) && currentWindowLabel() === "main";

export type NoteWindowMode = "native" | "browser" | "none";

export function noteWindowMode(platform: ClientPlatform = clientPlatform, inShell = isInShell()): NoteWindowMode {
  if (platform === "web") return "browser";
  if (platform === "desktop") return inShell ? "native" : "browser";
  return "none";
}

export const isPhonePlatform = (p: ClientPlatform = clientPlatform) => p === "ios" || p === "android" || p === "harmony";
export const isWidePlatform = (p: ClientPlatform = clientPlatform) => p === "desktop" || p === "web";
