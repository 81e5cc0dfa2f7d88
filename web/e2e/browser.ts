// Debian's Chromium, headless, with the flags this closed network needs (playwright gives each
// launch a fresh profile of its own).
import { chromium, type Browser } from "playwright-core";

/** `extraArgs` adds flags (a fake microphone, for one). */
export function launchBrowser(extraArgs: readonly string[] = []): Promise<Browser> {
  return chromium.launch({
    executablePath: "/usr/bin/chromium",
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-quic",
      ...extraArgs,
    ],
  });
}
