// The sections of the settings page, who sees which, and which one a query opens.

export const USER_SECTIONS = [
  "preference",
  "theme",
  "templates",
  "reading-sync",
  "daily-review",
  "web-clip",
  "data-export",
  "my-account",
  "inbox",
  "statistics",
  "developer",
  "about",
] as const;

export const ADMIN_SECTIONS = [
  "member",
  "ops-stats",
  "system",
  "memo-related",
  "storage",
  "sso",
  "ai-tags",
  "notification",
  "feedback",
] as const;

export type SectionId = (typeof USER_SECTIONS)[number] | (typeof ADMIN_SECTIONS)[number];

export interface SectionProps {
  /** Set while the account section should bring its app-lock card into view. */
  scrollToAppLock?: boolean;
  onScrolledToAppLock?(): void;
}

export type PanelSectionId = SectionId | "keyboard-shortcuts";
export type ScrollTarget = "navigation" | "app-lock" | undefined;

/** The sections a user sees, in display order. */
export function visibleSections(isAdmin: boolean): readonly SectionId[] {
  return isAdmin ? [...USER_SECTIONS, ...ADMIN_SECTIONS] : USER_SECTIONS;
}

/** The section and scroll target of the query's `section` and `anchor`; an unknown or forbidden section is `my-account`. */
export function resolveSection(
  section: string | null,
  anchor: string | null,
  isAdmin: boolean,
): { section: SectionId; scrollTarget: ScrollTarget } {
  const asked = section === "navigation" ? "preference" : section;
  const visible = visibleSections(isAdmin);
  const chosen = visible.includes(asked as SectionId) ? (asked as SectionId) : "my-account";
  let scrollTarget: ScrollTarget;
  if (chosen === "preference" && (section === "navigation" || anchor === "navigation")) scrollTarget = "navigation";
  else if (chosen === "my-account" && anchor === "app-lock") scrollTarget = "app-lock";
  return { section: chosen, scrollTarget };
}

/** The fixed icon of each section. */
export const SECTION_ICONS: Record<SectionId, string> = {
  preference: "⚙",
  theme: "◐",
  templates: "▤",
  "reading-sync": "☰",
  "daily-review": "↻",
  "web-clip": "✂",
  "data-export": "⇅",
  "my-account": "☺",
  inbox: "✉",
  statistics: "▥",
  developer: "⌘",
  about: "ⓘ",
  member: "☷",
  "ops-stats": "▲",
  system: "⌂",
  "memo-related": "✎",
  storage: "▣",
  sso: "⊡",
  "ai-tags": "✦",
  notification: "⚑",
  feedback: "✍",
};
