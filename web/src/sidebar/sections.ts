// The sidebar's fixed sections and which one the current path belongs to.

export interface SidebarSection {
  itemId: string;
  path: string;
  titleKey: string;
  icon: string;
  /** Shows the sum of the activity counts. */
  counted?: boolean;
}

export const SIDEBAR_SECTIONS: readonly SidebarSection[] = [
  { itemId: "header-rarid", path: "/", titleKey: "common.rarid", icon: "▤", counted: true },
  { itemId: "header-random-review", path: "/random-review", titleKey: "random-review.title", icon: "↻" },
  { itemId: "header-random-walk", path: "/random-walk", titleKey: "random-walk.title", icon: "⤳" },
  { itemId: "header-weekly-report", path: "/insight", titleKey: "insight.title", icon: "◔" },
  { itemId: "header-todo", path: "/todo", titleKey: "todo.title", icon: "☑" },
  { itemId: "header-attachments", path: "/attachments", titleKey: "common.attachments", icon: "▣" },
];

/** "/" is active on "/" only (on touch tablets also below "/rarid/"); any other section on its path and below. */
export function isSectionActive(sectionPath: string, path: string, touchTablet = false): boolean {
  if (sectionPath === "/") return path === "/" || (touchTablet && path.startsWith("/rarid/"));
  return path.startsWith(sectionPath);
}

export const activityTotal = (stats: Readonly<Record<string, number>>) => Object.values(stats).reduce((a, b) => a + b, 0);

/** The avatar's letter: of the display name, else of the user name, else "?", upper-cased. */
export function avatarLetter(displayName: string | undefined, username: string | undefined): string {
  const source = displayName?.trim() || username?.trim() || "?";
  return [...source][0]!.toUpperCase();
}

/** An unread count as shown: nothing for 0, "99+" above 99. */
export const unreadBadge = (count: number) => (count <= 0 ? undefined : count > 99 ? "99+" : String(count));
