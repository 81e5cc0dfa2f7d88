// The "About" section: version and update check, changelog, feedback, agreements and licences.
import { useState } from "react";
import { openExternal } from "../../frame/platform";
import { useT } from "../../kit";
import { AboutVersionRow } from "../../update";
import { ValueRow } from "../shell/rows";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { AiDisclosureDialog, LicencesDialog } from "./AboutDialogs";
import { ChangelogDialog } from "./ChangelogDialog";

const PRIVACY_URL = "https://quilvane.app/privacy";
const TERMS_URL = "https://quilvane.app/terms";

export function AboutSection() {
  const t = useT();
  const [dialog, setDialog] = useState<"changelog" | "ai" | "licences">();
  const close = () => setDialog(undefined);
  return (
    <SectionFrame>
      <SettingGroup>
        <AboutVersionRow />
        <ValueRow label={t("setting.about-section.changelog")} onClick={() => setDialog("changelog")} />
        <ValueRow label={t("common.feedback")} onClick={() => window.dispatchEvent(new Event("open-feedback-dialog"))} />
      </SettingGroup>
      <SettingGroup title={t("setting.about-section.agreements")}>
        <ValueRow label={t("setting.about-section.privacy")} onClick={() => openExternal(PRIVACY_URL)} />
        <ValueRow label={t("setting.about-section.terms")} onClick={() => openExternal(TERMS_URL)} />
        <ValueRow label={t("setting.about-section.ai-disclosure")} onClick={() => setDialog("ai")} />
        <ValueRow label={t("setting.about-section.licences")} onClick={() => setDialog("licences")} />
      </SettingGroup>
      <p className="setting-row-sublabel">© {new Date().getFullYear()} quilvane</p>
      {dialog === "changelog" && <ChangelogDialog onClose={close} />}
      {dialog === "ai" && <AiDisclosureDialog onClose={close} />}
      {dialog === "licences" && <LicencesDialog onClose={close} />}
    </SectionFrame>
  );
}
