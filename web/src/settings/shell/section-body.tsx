// The component of each settings section: every section has one, so none opens empty.
import type { ComponentType } from "react";
import { KeyboardShortcutsSection } from "../../shortcuts";
import { AboutSection } from "../about/AboutSection";
import { AccountSection } from "../account/AccountSection";
import { AiTagsSection } from "../admin/AiTagsSection";
import { FeedbackSection } from "../admin/feedback/FeedbackSection";
import { MemberSection } from "../admin/member/MemberSection";
import { OpsStatsSection } from "../admin/ops-stats/OpsStatsSection";
import { SsoSection } from "../admin/sso/SsoSection";
import { MemoRelatedSection } from "../admin/MemoRelatedSection";
import { NotificationSection } from "../admin/NotificationSection";
import { StorageSection } from "../admin/StorageSection";
import { SystemSection } from "../admin/SystemSection";
import { DataExportSection } from "../data/DataExportSection";
import { DeveloperSection } from "../developer/DeveloperSection";
import { InboxSection } from "../inbox/InboxContent";
import { PreferenceSection } from "../preference/PreferenceSection";
import { ReadingSyncSection } from "../reading/ReadingSyncSection";
import { DailyReviewSection } from "../review/DailyReviewSection";
import { UsageStatsContent } from "../stats/UsageStatsContent";
import { TemplatesSection } from "../templates/TemplatesSection";
import { ThemeSection } from "../theme/ThemeSection";
import { WebClipSection } from "../web-clip/WebClipSection";
import type { PanelSectionId, SectionProps } from "./sections";

const SECTIONS: Record<PanelSectionId, ComponentType<SectionProps>> = {
  preference: PreferenceSection,
  theme: ThemeSection,
  "my-account": AccountSection,
  "daily-review": DailyReviewSection,
  templates: TemplatesSection,
  "reading-sync": ReadingSyncSection,
  "data-export": DataExportSection,
  "web-clip": WebClipSection,
  developer: DeveloperSection,
  about: AboutSection,
  statistics: UsageStatsContent,
  inbox: InboxSection,
  "memo-related": MemoRelatedSection,
  storage: StorageSection,
  notification: NotificationSection,
  system: SystemSection,
  "ai-tags": AiTagsSection,
  member: MemberSection,
  sso: SsoSection,
  feedback: FeedbackSection,
  "ops-stats": OpsStatsSection,
  "keyboard-shortcuts": KeyboardShortcutsSection,
};

export function SectionBody({ section, ...props }: SectionProps & { section: PanelSectionId }) {
  const Section = SECTIONS[section];
  return <Section {...props} />;
}
