// The settings panel over any signed-in page: recreated on every opening, closed only by its button.
import { Dialog, useT } from "../../kit";
import { SettingsPanel, type PanelSectionId } from "../../settings";
import type { SettingsTarget } from "./useLayoutWindowEvents";

export interface SettingsPanelState extends SettingsTarget {
  open: boolean;
  /** Counts the openings; a new value remounts the panel on its initial section. */
  opening: number;
}

export function SettingsPanelHost({ state, onClose }: { state: SettingsPanelState; onClose(): void }) {
  const t = useT();
  return (
    <Dialog open={state.open} onClose={onClose} title={t("common.settings")} dismissible={false} className="layout-settings-panel">
      <SettingsPanel key={state.opening} initialSection={state.section as PanelSectionId} anchor={state.anchor} />
    </Dialog>
  );
}
