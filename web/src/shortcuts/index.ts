// Keyboard shortcuts: the registry, the user's bindings, in-page listeners, the system hotkeys and the
// settings section that rebinds them.
export {
  SHORTCUTS,
  shortcutEntry,
  shortcutLabelKey,
  platformDefault,
  isMacPlatform,
  type ShortcutEntry,
  type ShortcutScope,
} from "./registry";
export { matchesCombo, recordCombo, sameCombo, keyName, comboParts, type Recorded } from "./combo";
export { keyCaps } from "./display";
export { usePrintShortcut } from "./usePrintShortcut";
export { effectiveBindings, withBinding, type BindingMap, type ShortcutOverride } from "./bindings";
export { useShortcutBindings, useSaveShortcut, useResetShortcuts, shortcutBindingsKey, type ShortcutBindings } from "./useShortcutBindings";
export { useShortcut, isTypingTarget, type ShortcutOptions } from "./useShortcut";
export { useSystemHotkeys } from "./useSystemHotkeys";
export { KeyboardShortcutsSection } from "./KeyboardShortcutsSection";
