// The font-size chooser: the four presets drawn at their own size, then the grid of custom sizes.
import { AdaptiveDialog, useT } from "../../kit";
import { CUSTOM_FONT_SIZES, FONT_SIZE_PRESETS } from "./values";

export function FontSizeSheet({
  open,
  value,
  onClose,
  onSelect,
}: {
  open: boolean;
  value: string;
  onClose(): void;
  onSelect(size: string): void;
}) {
  const t = useT();
  const choose = (size: string) => {
    onSelect(size);
    onClose();
  };
  return (
    <AdaptiveDialog open={open} onClose={onClose} title={t("setting.preference-section.font-size")}>
      <div className="setting-choices" role="radiogroup" aria-label={t("setting.preference-section.font-size")}>
        {FONT_SIZE_PRESETS.map((preset) => (
          <button
            key={preset.value}
            type="button"
            role="radio"
            aria-checked={value === preset.value}
            className="setting-choice"
            onClick={() => choose(preset.value)}
          >
            <span className="setting-choice-label" style={{ fontSize: `${preset.value}px` }}>
              {t(`setting.preference-section.font-size-option.${preset.label}`)}
            </span>
            <span className="setting-choice-tick" aria-hidden="true">
              {value === preset.value ? "✓" : ""}
            </span>
          </button>
        ))}
      </div>
      <h4 className="setting-sheet-subtitle">{t("setting.preference-section.font-size-custom")}</h4>
      <div className="setting-size-grid" role="radiogroup" aria-label={t("setting.preference-section.font-size-custom")}>
        {CUSTOM_FONT_SIZES.map((size) => (
          <button key={size} type="button" role="radio" aria-checked={value === size} className="setting-size" onClick={() => choose(size)}>
            {size}
          </button>
        ))}
      </div>
    </AdaptiveDialog>
  );
}
