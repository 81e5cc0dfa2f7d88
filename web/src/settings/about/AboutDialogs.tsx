// The About section's two reading dialogs: the AI disclosure and the open-source licences.
import { useState } from "react";
import { openExternal } from "../../frame/platform";
import { AdaptiveDialog, useT } from "../../kit";
import { LICENCES } from "./licences";

const AI_SECTIONS = ["scope", "accuracy", "labeling", "obligations", "provider"] as const;

export function AiDisclosureDialog({ onClose }: { onClose(): void }) {
  const t = useT();
  return (
    <AdaptiveDialog open onClose={onClose} title={t("setting.about-section.ai-disclosure")}>
      {AI_SECTIONS.map((s) => (
        <section key={s}>
          <h4>{t(`setting.about-section.ai-${s}-title`)}</h4>
          <p>{t(`setting.about-section.ai-${s}`)}</p>
        </section>
      ))}
    </AdaptiveDialog>
  );
}

export function LicencesDialog({ onClose }: { onClose(): void }) {
  const t = useT();
  const [open, setOpen] = useState<string>();
  return (
    <AdaptiveDialog open onClose={onClose} title={t("setting.about-section.licences")}>
      <ul className="setting-list">
        {LICENCES.map((l) => (
          <li key={l.name}>
            <strong>{l.name}</strong> · {l.role}
            {l.copyright.map((c) => (
              <p key={c} className="setting-row-sublabel">
                {c}
              </p>
            ))}
            {l.note && <p className="setting-row-sublabel">{l.note}</p>}
            <button
              type="button"
              className="kit-link-button"
              aria-expanded={open === l.name}
              onClick={() => setOpen(open === l.name ? undefined : l.name)}
            >
              {l.licence}
            </button>
            {open === l.name && <pre className="setting-licence-text">{l.text}</pre>}
            <button type="button" className="kit-link-button" onClick={() => openExternal(l.source)}>
              {t("setting.about-section.licence-source")}
            </button>
          </li>
        ))}
      </ul>
    </AdaptiveDialog>
  );
}
