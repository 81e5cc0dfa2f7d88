// The toast after a saved clip: what the service could not do with the page's media and whether an
// existing note was kept.
import { showToast } from "../kit";

const EXISTING_NOTE = "existing_note_not_modified";

export function showClipWarnings(warnings: ReadonlyArray<{ code: string }>, t: (key: string) => string): void {
  if (warnings.length === 0) return;
  const texts: string[] = [];
  if (warnings.some((w) => w.code !== EXISTING_NOTE)) texts.push(t("editor.clip-panel.warning-media"));
  if (warnings.some((w) => w.code === EXISTING_NOTE)) texts.push(t("editor.clip-panel.warning-existing-note"));
  showToast(texts.join(" "), "info");
}
