// The `theme` section: the five themes as a radio group of cards, each drawn in its own skin for the
// current appearance and system mode; picking one writes it with the current appearance.
import type { ReactNode } from "react";
import { useT } from "../../kit";
import { skinFor, systemIsDark, THEME_CATALOG } from "../../utils/personalization";
import { SectionFrame } from "../shell/SettingGroup";
import { usePreferenceController } from "../preference/usePreferenceController";
import "./theme.css";

const P = "setting.preference-section";

/** The sample text with its `strong` part bold and its `em` part in the primary colour. */
export function sampleParts(text: string): ReactNode[] {
  return text.split(/(<strong>.*?<\/strong>|<em>.*?<\/em>)/).map((part, i) => {
    const strong = /^<strong>(.*)<\/strong>$/.exec(part);
    if (strong) return <strong key={i}>{strong[1]}</strong>;
    const em = /^<em>(.*)<\/em>$/.exec(part);
    if (em) return <em key={i}>{em[1]}</em>;
    return part;
  });
}

export function ThemeSection() {
  const t = useT();
  const c = usePreferenceController();
  const { theme: current, appearance } = c.look;
  const dark = systemIsDark();
  return (
    <SectionFrame>
      <div className="theme-picker" role="radiogroup" aria-label={t(`${P}.theme`)}>
        {THEME_CATALOG.map((entry) => {
          const selected = entry.id === current;
          return (
            <button
              key={entry.id}
              type="button"
              role="radio"
              aria-checked={selected}
              className="theme-card"
              data-theme-id={entry.id}
              data-preview-theme={skinFor(entry.id, appearance, dark)}
              onClick={() => {
                if (!selected) void c.setTheme(entry.id);
              }}
            >
              <span className="theme-card-head">
                <span className="theme-card-label">{t(entry.labelKey)}</span>
                {selected && (
                  <span className="theme-card-check" aria-hidden="true">
                    ✓
                  </span>
                )}
              </span>
              <span className="theme-card-sample">{sampleParts(t(`${P}.theme-sample`))}</span>
              <span className="theme-card-foot">
                <span className="theme-card-tag">{t(`${P}.theme-tag`)}</span>
                <span className="theme-card-meta">{t(`${P}.theme-meta`)}</span>
              </span>
            </button>
          );
        })}
      </div>
    </SectionFrame>
  );
}
