// The settings panel's content for the signed-in shell's dialog: a column of section buttons and the
// chosen section beside it.
import { useState } from "react";
import { User_Role } from "../frame/service/api";
import { useCurrentUser } from "../frame/session";
import { useT } from "../kit";
import { SectionBody } from "./shell/section-body";
import type { PanelSectionId } from "./shell/sections";
import { ADMIN_SECTIONS } from "./shell/sections";
import "./settings.css";

export const PANEL_USER_SECTIONS: readonly PanelSectionId[] = [
  "preference",
  "theme",
  "templates",
  "reading-sync",
  "daily-review",
  "data-export",
  "my-account",
  "statistics",
  "keyboard-shortcuts",
  "developer",
  "about",
];

export interface SettingsPanelProps {
  /** Default `preference`. */
  initialSection?: PanelSectionId;
  /** "app-lock" brings the account section's app-lock card into view once. */
  anchor?: string;
}

export function SettingsPanel({ initialSection = "preference", anchor }: SettingsPanelProps) {
  const t = useT();
  const user = useCurrentUser();
  const [section, setSection] = useState<PanelSectionId>(initialSection);
  const [pendingAnchor, setPendingAnchor] = useState(anchor);
  const button = (id: PanelSectionId) => (
    <button
      key={id}
      type="button"
      className="setting-panel-tab"
      aria-current={id === section ? "page" : undefined}
      onClick={() => setSection(id)}
    >
      {t(`setting.${id}`)}
    </button>
  );
  return (
    <div className="setting-panel">
      <nav className="setting-panel-nav" aria-label={t("common.settings")}>
        {PANEL_USER_SECTIONS.map(button)}
        {user?.role === User_Role.ADMIN && (
          <>
            <h3 className="setting-panel-heading">{t("common.admin")}</h3>
            {ADMIN_SECTIONS.map(button)}
          </>
        )}
      </nav>
      <div className="setting-panel-body">
        <SectionBody
          section={section}
          scrollToAppLock={section === "my-account" && pendingAnchor === "app-lock"}
          onScrolledToAppLock={() => setPendingAnchor(undefined)}
        />
      </div>
    </div>
  );
}
