// The app lock's PIN screen, mounted last in the main window's signed-in shell.
export { AppLockOverlay } from "./AppLockOverlay";
export { WindowLockCover } from "./WindowLockCover";
