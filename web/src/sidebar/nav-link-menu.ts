// The context menu of a sidebar section: inside the shell the native menu ("nav-link"), elsewhere the
// page's own; "open in a new window" only outside the shell.
import { isInShell, popupContextMenu } from "../frame/native";
import { t, toast } from "../kit";
import { API_ORIGIN } from "../frame/service/session";

export interface NavLinkAction {
  id: "open-in-new-window" | "copy-link";
  run(): void;
}

/** The service's public web address followed by the path. */
export const publicLink = (path: string) => `${API_ORIGIN}${path}`;

async function copyLink(path: string): Promise<void> {
  try {
    await navigator.clipboard.writeText(publicLink(path));
  } catch (error) {
    console.error("[nav-link] copy failed:", error);
    toast.error(t("message.error"));
  }
}

export function navLinkActions(path: string, inShell = isInShell()): NavLinkAction[] {
  const actions: NavLinkAction[] = [];
  if (!inShell)
    actions.push({ id: "open-in-new-window", run: () => void window.open(`${window.location.origin}${path}`, "_blank", "noopener") });
  actions.push({ id: "copy-link", run: () => void copyLink(path) });
  return actions;
}

/** Inside the shell: pops the native menu and runs the chosen action. */
export async function popupNativeNavMenu(path: string): Promise<void> {
  const actions = navLinkActions(path, true);
  const chosen = await popupContextMenu(actions.map((a) => ({ id: `nav-link:${a.id}`, text: t(`navigation.${a.id}`) }))).catch((error) => {
    console.error("[native] nav-link menu failed:", error);
    return null;
  });
  actions.find((a) => `nav-link:${a.id}` === chosen)?.run();
}
