// Tells the user about a new version once: the newest release of the built-in changelog against
// the version last announced. A fresh installation stores it silently; a changed one is stored and
// announced 1.5 s after the shell is shown, by a toast that stays until dismissed and opens the
// changelog.
import { useEffect, useState } from "react";
import { readStored, showToast, STORAGE_KEYS, useT, writeStored } from "../../kit";
import { ChangelogDialog, NEWEST_CHANGELOG_VERSION } from "../../settings";

export const WHATS_NEW_DELAY_MS = 1500;

export function WhatsNew({ version = NEWEST_CHANGELOG_VERSION }: { version?: string }) {
  const t = useT();
  const [changelog, setChangelog] = useState(false);
  useEffect(() => {
    if (!version) return;
    const seen = readStored(STORAGE_KEYS.whatsNewSeenVersion);
    if (seen === null) return void writeStored(STORAGE_KEYS.whatsNewSeenVersion, version);
    if (seen === version) return;
    const timer = setTimeout(() => {
      writeStored(STORAGE_KEYS.whatsNewSeenVersion, version);
      showToast(t("about.whats-new", { version }), "info", { label: t("about.whats-new-action"), run: () => setChangelog(true) }, Infinity);
    }, WHATS_NEW_DELAY_MS);
    return () => clearTimeout(timer);
  }, [version, t]);
  return changelog ? <ChangelogDialog onClose={() => setChangelog(false)} /> : null;
}
