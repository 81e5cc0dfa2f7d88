// The typography hook of every window: the account's typography (or, before it is known, the
// stored mirrors and the defaults) on the root element, following the installed fonts and the zoom.
import { useEffect, useState, useSyncExternalStore } from "react";
import { fontScaleOffset } from "../../frame/menu/font-scale";
import { useOptionalAuth } from "../../frame/session";
import { readStored, STORAGE_KEYS, writeStored } from "../../kit";
import { fontPack, fontStack, normalizeFontKey, SYSTEM_STACK } from "./font-catalog";
import { isFamilyOnMachine } from "./font-probe";
import { downloadFontPack, installedFontKeys, isDownloading, loadInstalledFonts, subscribeFonts } from "./fonts";
import { FONT_OVERRIDES, resolveStackReferences, typographyProperties } from "./typography";
import "./reading.css";

const autoDownloaded = new Set<string>();
let originals: Record<string, string> | undefined;

/** The values of the overridable families before any override, read once per page. */
function originalFamilies(root: HTMLElement): Record<string, string> {
  if (!originals) {
    const style = getComputedStyle(root);
    originals = Object.fromEntries(FONT_OVERRIDES.map((name) => [name, style.getPropertyValue(name).trim()]));
  }
  return originals;
}

export function useInstalledFonts(): ReadonlySet<string> {
  useEffect(() => void loadInstalledFonts(), []);
  return useSyncExternalStore(subscribeFonts, installedFontKeys, installedFontKeys);
}

function useZoomOffset(): number {
  const [offset, setOffset] = useState(fontScaleOffset);
  useEffect(() => {
    const changed = (e: Event) => setOffset((e as CustomEvent<{ offset: number }>).detail?.offset ?? fontScaleOffset());
    window.addEventListener("desktop-font-scale-changed", changed);
    return () => window.removeEventListener("desktop-font-scale-changed", changed);
  }, []);
  return offset;
}

export function useTypography(): void {
  const setting = useOptionalAuth()?.userGeneralSetting;
  const installed = useInstalledFonts();
  const offset = useZoomOffset();
  const { fontSize, lineHeight, paragraphSpacing, lineWidth, firstLineIndent, fontFamily } = setting ?? {};

  useEffect(() => {
    const root = document.documentElement;
    const applied = typographyProperties(setting && { fontSize, lineHeight, paragraphSpacing, lineWidth, firstLineIndent }, {
      offset,
      storedLineHeight: readStored(STORAGE_KEYS.lineHeight),
      storedSpacing: readStored(STORAGE_KEYS.paragraphSpacing),
    });
    for (const [name, value] of Object.entries(applied.properties)) root.style.setProperty(name, value);
    writeStored(STORAGE_KEYS.lineHeight, applied.lineHeight);
    writeStored(STORAGE_KEYS.paragraphSpacing, applied.spacing);
  }, [setting, fontSize, lineHeight, paragraphSpacing, lineWidth, firstLineIndent, offset]);

  useEffect(() => {
    const root = document.documentElement;
    const key = normalizeFontKey(fontFamily);
    if (fontPack(key) && !installed.has(key) && !isDownloading(key) && !autoDownloaded.has(key)) {
      autoDownloaded.add(key);
      downloadFontPack(key).catch((e: unknown) => console.warn(`[fonts] background download of ${key} failed:`, e));
    }
    const stack = fontStack(key, installed, isFamilyOnMachine);
    root.style.setProperty("--memo-font-family", stack);
    if (stack === SYSTEM_STACK) {
      for (const name of FONT_OVERRIDES) root.style.removeProperty(name);
    } else {
      const resolved = resolveStackReferences(stack, originalFamilies(root));
      for (const name of FONT_OVERRIDES) root.style.setProperty(name, resolved);
    }
  }, [fontFamily, installed]);
}
