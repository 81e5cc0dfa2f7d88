// The root element's platform attributes, and the shell-only suppression of the context menu.
import type { ClientPlatform } from "../../frame/platform";

export interface PlatformMarks {
  platform: ClientPlatform;
  inShell: boolean;
  windowsMainWindow: boolean;
  macDesktop: boolean;
}

export function setPlatformAttributes(marks: PlatformMarks, root: HTMLElement = document.documentElement): void {
  root.setAttribute("data-app-platform", marks.platform);
  if (!marks.inShell) return;
  root.setAttribute("data-shell", "");
  if (marks.platform === "desktop") root.setAttribute("data-shell-desktop", "");
  if (marks.windowsMainWindow) root.setAttribute("data-win-shell", "");
  if (marks.macDesktop) {
    const track = () => root.toggleAttribute("data-window-unfocused", !document.hasFocus());
    window.addEventListener("focus", track);
    window.addEventListener("blur", track);
    track();
  }
  document.addEventListener("contextmenu", (e) => e.preventDefault());
}
