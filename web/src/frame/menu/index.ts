// The desktop menu model and its action table.
export { accelerator, display } from "./accelerator";
export { scopeOfAction, NATIVE_MENU_ACTIONS, type ActionScope } from "./scope";
export * from "./active-editor";
export { registerMemoPrinter, printMemoContent } from "./memo-print";
export { runMenuAction, allMenuActions, registerSyncStarter } from "./actions";
export { buildMenus, type MenuState } from "./model";
export { useDesktopMenuState, type DesktopMenuOptions } from "./useDesktopMenuState";
export { useMenuActionListener, handleMenuActionEvent } from "./useMenuActionListener";
