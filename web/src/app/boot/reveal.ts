// Showing the hidden main window once the page has painted (two frames or 300 ms, whichever is
// first, once per page), or once its first screen is in the document: a window still hidden gets
// no frames. Then following the desktop's colour scheme when the user follows the system.
import { currentWindowLabel, onWindowThemeChanged, revealMainWindow, windowTheme, type WindowTheme } from "../../frame/native";
import { applyThemeChoice, followsSystemAppearance, themeOfSkin } from "../../utils/personalization";
import { afterTwoFrames } from "../../frame/platform/frames";

let arranged = false;

function applyWindowTheme(theme: WindowTheme | null): void {
  if (theme !== "dark" && theme !== "light") return;
  if (!followsSystemAppearance()) return;
  const current = themeOfSkin(document.documentElement.getAttribute("data-theme"));
  applyThemeChoice(current, "system", theme === "dark");
}

async function followWindowTheme(): Promise<void> {
  if (!followsSystemAppearance()) return;
  applyWindowTheme(await windowTheme());
  await onWindowThemeChanged(applyWindowTheme);
}

/** Arranges the reveal of this page's window; answers what the first screen's render calls. Every failure is ignored. */
export function arrangeReveal(): () => void {
  if (arranged) return () => {};
  arranged = true;
  let done = false;
  const fire = () => {
    if (done) return;
    done = true;
    clearTimeout(timer);
    if (currentWindowLabel() !== "main") return;
    void revealMainWindow()
      .catch(() => {})
      .then(followWindowTheme)
      .catch(() => {});
  };
  const timer = setTimeout(fire, 300);
  afterTwoFrames(fire);
  return fire;
}
