// The entry module's one-time steps, in order: the stored theme, the interface language, the
// console capture, the platform attributes and the reveal, the exit-flush listener, the screen
// lock's key guard (before any other key listener), the in-page links, the root, and the removal of service workers
// inside the shell.
import { StrictMode, useEffect, type ReactNode } from "react";
import { createRoot } from "react-dom/client";
import { applyStoredTheme } from "../../utils/personalization";
import { installScreenLockGuard } from "../../kit/screen-lock";
import { installInPageLinks } from "../../kit/in-page-links";
import { DEFAULT_LOCALE, followLanguageOnDocument, setInterfaceLanguage, storedLocale } from "../../kit/i18n";
import { isInShell } from "../../frame/native";
import { clientPlatform, isMacDesktop, isWindowsMainWindow } from "../../frame/platform";
import { AppRoot } from "./AppRoot";
import { installConsoleCapture } from "./console-capture";
import { registerExitFlushListener } from "../../frame/platform/exit-flush";
import { setPlatformAttributes } from "./platform-attributes";
import { arrangeReveal } from "./reveal";
import { removeServiceWorkers } from "./service-workers";
import "./boot.css";

export interface StartOptions {
  content: ReactNode;
}

/** Runs `run` once the first screen is in the document: after the first commit and the updates it queued. */
function AfterFirstScreen({ run }: { run: () => void }) {
  useEffect(() => void setTimeout(run, 0), [run]);
  return null;
}

export function startApp({ content }: StartOptions): void {
  const inShell = isInShell();
  const hash = window.location.hash;
  const hashRouting = inShell || window.location.protocol === "file:";
  const desktop = clientPlatform === "desktop";

  applyStoredTheme(desktop);
  followLanguageOnDocument();
  void setInterfaceLanguage(storedLocale() ?? DEFAULT_LOCALE);
  installConsoleCapture();
  let firstScreenShown = () => {};
  try {
    setPlatformAttributes({ platform: clientPlatform, inShell, windowsMainWindow: isWindowsMainWindow, macDesktop: isMacDesktop() });
    if (desktop && inShell) firstScreenShown = arrangeReveal();
  } catch {
    // ignored
  }
  registerExitFlushListener({ inShell, desktop });
  installScreenLockGuard();
  installInPageLinks();

  createRoot(document.getElementById("root")!).render(
    <StrictMode>
      <AppRoot
        platform={clientPlatform}
        inShell={inShell}
        hashRouting={hashRouting}
        quickMemoWindow={hash.startsWith("#/quick-memo")}
        noteWindow={hash.startsWith("#/note-window/")}
      >
        {content}
      </AppRoot>
      <AfterFirstScreen run={firstScreenShown} />
    </StrictMode>,
  );
  if (inShell) void removeServiceWorkers();
}
