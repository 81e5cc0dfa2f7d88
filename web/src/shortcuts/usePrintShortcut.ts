// The in-page shortcut "global.print" (desktop only): the active note editor prints its note.
import { runMenuAction } from "../frame/menu";
import { clientPlatform } from "../frame/platform";
import { useShortcut } from "./useShortcut";

export function usePrintShortcut(): void {
  useShortcut("global.print", () => runMenuAction("print"), { enabled: clientPlatform === "desktop" });
}
