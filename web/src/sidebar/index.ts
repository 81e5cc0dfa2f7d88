// The desktop sidebar of the signed-in main window, with its account menu and the to-do page's slot.
export { DesktopSidebar, type DesktopSidebarProps, type ExplorerContext } from "./DesktopSidebar";
export type { SidebarUpdate } from "./AccountMenu";
export type { DeskComposition } from "./ComposeEntry";
export { useClaimSidebarSlot } from "./todo-slot";
export { SIDEBAR_SECTIONS, isSectionActive, avatarLetter, unreadBadge } from "./sections";
