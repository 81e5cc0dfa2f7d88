// The local-storage keys of the frame, the shell and the session, and the sign-out clean-up.

export const STORAGE_KEYS = {
  accessToken: "lumbrel_access_token",
  tokenExpiresAt: "lumbrel_token_expires_at",
  startupAuth: "quilvane.startup.auth.v1",
  startupInstance: "quilvane.startup.instance.v1",
  viewSetting: "lumbrel-view-setting",
  appLockState: "quilvane-app-lock-state",
  theme: "lumbrel-theme",
  appearance: "lumbrel-appearance",
  resolvedDark: "lumbrel-resolved-dark",
  fontSize: "lumbrel-font-size",
  lineHeight: "lumbrel-line-height",
  paragraphSpacing: "lumbrel-paragraph-spacing",
  /** Session storage. */
  desktopFontScaleOffset: "quilvane-desktop-font-scale-offset",
  editorToolbarHidden: "quilvane-editor-toolbar-hidden",
  locale: "lumbrel-locale",
  privacyConsent: "quilvane_privacy_consent",
  updateLastCheck: "quilvane-app-update-last-check",
  updatePostponeUntil: "quilvane-app-update-postpone-until",
  updateAvailableManifest: "quilvane-app-update-available-manifest",
  updateAutoOpenedVersion: "quilvane-app-update-auto-opened-version",
  whatsNewSeenVersion: "whats-new-seen-version",
  tagViewAsTree: "tag-view-as-tree",
  tagTreeAutoExpand: "tag-tree-auto-expand",
  tagDensity: "tag-density",
  tagPinned: "tag-pinned",
  insightLastSeenStat: "insight-last-seen-stat",
  quickMemoAlwaysOnTop: "quick-memo:always-on-top",
  lastKeyboardHeight: "quilvane.last-keyboard-height",
  lastKeyboardHeightLandscape: "quilvane.last-keyboard-height.landscape",
} as const;

/** The keys that survive sign-out. */
export const RETAINED_KEYS: ReadonlySet<string> = new Set([
  STORAGE_KEYS.theme,
  STORAGE_KEYS.appearance,
  STORAGE_KEYS.locale,
  STORAGE_KEYS.viewSetting,
  STORAGE_KEYS.tagViewAsTree,
  STORAGE_KEYS.tagTreeAutoExpand,
  STORAGE_KEYS.privacyConsent,
  "quilvane_mic_granted",
  STORAGE_KEYS.whatsNewSeenVersion,
  STORAGE_KEYS.updateLastCheck,
  STORAGE_KEYS.updatePostponeUntil,
  STORAGE_KEYS.updateAvailableManifest,
  STORAGE_KEYS.lastKeyboardHeight,
  STORAGE_KEYS.lastKeyboardHeightLandscape,
  "quilvane.review-prompted",
  STORAGE_KEYS.resolvedDark,
]);

/** Removes every local-storage key that is not retained; any failure stops it silently. */
export function clearLocalStorageExceptRetained(): void {
  try {
    const keys: string[] = [];
    for (let i = 0; i < localStorage.length; i++) keys.push(localStorage.key(i)!);
    for (const key of keys) if (!RETAINED_KEYS.has(key)) localStorage.removeItem(key);
  } catch {
    // storage unavailable
  }
}
