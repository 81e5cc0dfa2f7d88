// The settings: the page at "/setting", the content of the signed-in shell's settings panel, the
// building blocks every section uses and the preference writer.
export { default as Setting } from "./SettingPage";
export { SettingsPanel, PANEL_USER_SECTIONS, type SettingsPanelProps } from "./SettingsPanel";
export { SettingGroup, SectionFrame } from "./shell/SettingGroup";
export { ValueRow, ToggleRow, type ValueRowProps, type ToggleRowProps } from "./shell/rows";
export { SettingChoiceSheet, type ChoiceOption, type SettingChoiceSheetProps } from "./shell/SettingChoiceSheet";
export { TimeDialog } from "./shell/TimeDialog";
export { USER_SECTIONS, ADMIN_SECTIONS, resolveSection, type SectionId } from "./shell/sections";
export { type SectionProps, type PanelSectionId } from "./shell/sections";
export { usePreferenceWriter, type PreferenceWriter, type WriteOptions, type GeneralSettingPatch } from "./preference/usePreferenceWriter";
export { usePreferenceController, ASK_RESULT_ON_COMPLETE_KEY, type PreferenceController } from "./preference/usePreferenceController";
export { normalizeReminderTime } from "./preference/values";
export { useTypography, useInstalledFonts } from "./typography/useTypography";
export { fontFaceRule, loadInstalledFonts, downloadFontPack, importFontFile, deleteFont, FontError } from "./typography/fonts";
export { fontStack, previewStack, normalizeFontKey, FONT_PACKS, SYSTEM_FONTS } from "./typography/font-catalog";
export { default as AccountDeletionPending } from "./account/AccountDeletionPending";
export { MePage } from "./me/MePage";
export { StatsPage } from "./pages/StatsPage";
export { Inboxes } from "./pages/Inboxes";
export { InboxContent, type InboxContentProps } from "./inbox/InboxContent";
export { MarkAllReadButton } from "./inbox/MarkAllReadButton";
export { isUnread, useInboxWrites, type InboxFilter } from "./inbox/notifications";
export { UsageStatsContent } from "./stats/UsageStatsContent";
export { ChangelogDialog, NEWEST_CHANGELOG_VERSION } from "./about/ChangelogDialog";
export { WeChatAssistant } from "./account/WeChatAssistantPage";
