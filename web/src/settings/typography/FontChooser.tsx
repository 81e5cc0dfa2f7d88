// The font chooser: system fonts, font packs (downloaded on first choice) and imported fonts in a
// grid, each label drawn in its own face; font files are imported here and removed in manage mode.
import { useRef, useState } from "react";
import { Dialog, toast, useT } from "../../kit";
import { availableSystemFonts, fontStack, FONT_PACKS, fontPack, isImportedKey, previewStack } from "./font-catalog";
import { isFamilyOnMachine } from "./font-probe";
import { deleteFont, downloadFontPack, importFontFile, installedFontMeta } from "./fonts";
import { useInstalledFonts } from "./useTypography";

const P = "setting.preference-section";
export const FONT_SAMPLE = "记下来的事，隔些日子再看，总会多出一点意思。";

export interface FontChooserProps {
  open: boolean;
  onClose(): void;
  /** The selected key, normalised. */
  value: string;
  onSelect(key: string): void;
}

export function FontChooser({ open, onClose, value, onSelect }: FontChooserProps) {
  const t = useT();
  const installed = useInstalledFonts();
  const [managing, setManaging] = useState(false);
  const [download, setDownload] = useState<{ key: string; ratio: number }>();
  const picker = useRef<HTMLInputElement>(null);
  const imported = [...installed].filter(isImportedKey);
  const removable = (key: string) => key !== value && installed.has(key);

  const choose = async (key: string) => {
    if (!fontPack(key) || installed.has(key)) return onSelect(key);
    if (download) return;
    setDownload({ key, ratio: 0 });
    try {
      await downloadFontPack(key, (ratio) => setDownload({ key, ratio }));
      onSelect(key);
    } catch (e) {
      console.warn(`[fonts] download of ${key} failed:`, e);
      toast.error(t(`${P}.font-download-failed`));
    } finally {
      setDownload(undefined);
    }
  };

  const importPicked = async (file: File | undefined) => {
    if (!file) return;
    try {
      onSelect(await importFontFile(file));
    } catch (e) {
      console.warn("[fonts] import failed:", e);
      toast.error(t(`${P}.font-import-failed`));
    }
  };

  const remove = async (key: string) => {
    await deleteFont(key).catch((e: unknown) => console.warn(`[fonts] deleting ${key} failed:`, e));
  };

  const option = (key: string, label: string, fullLabel = label) => {
    const pack = fontPack(key);
    const missing = pack !== undefined && !installed.has(key);
    const ratio = download?.key === key ? download.ratio : undefined;
    return (
      <div key={key} className="font-option-cell">
        <button
          type="button"
          className="font-option"
          aria-pressed={key === value}
          aria-label={missing ? `${fullLabel}，${t(`${P}.font-not-downloaded`)}` : fullLabel}
          disabled={managing}
          onClick={() => void choose(key)}
        >
          {ratio !== undefined && <span className="font-option-progress" style={{ height: `${Math.round(ratio * 100)}%` }} />}
          <span className="font-option-label" style={{ fontFamily: previewStack(key, installed, isFamilyOnMachine) }}>
            {label}
          </span>
          {missing && (
            <span className="font-option-download" aria-hidden="true">
              ↓
            </span>
          )}
        </button>
        {managing && (pack || isImportedKey(key)) && removable(key) && (
          <button
            type="button"
            className="font-option-delete"
            aria-label={`${t("common.delete")} ${fullLabel}`}
            onClick={() => void remove(key)}
          >
            ✕
          </button>
        )}
      </div>
    );
  };

  return (
    <Dialog open={open} onClose={onClose} title={t(`${P}.font-family`)}>
      <div className="font-chooser">
        <div className="font-chooser-actions">
          <button type="button" className="setting-button" onClick={() => picker.current?.click()}>
            {t(`${P}.font-import`)}
          </button>
          {installed.size > 0 && (
            <button type="button" className="setting-button" onClick={() => setManaging((m) => !m)}>
              {managing ? t("common.done") : t("common.manage")}
            </button>
          )}
          <input
            ref={picker}
            type="file"
            hidden
            data-testid="font-import-input"
            accept=".ttf,.otf,.ttc,.woff2,font/*"
            onChange={(e) => {
              void importPicked(e.target.files?.[0]);
              e.target.value = "";
            }}
          />
        </div>
        <p className="font-chooser-sample" style={{ fontFamily: fontStack(value, installed, isFamilyOnMachine) }}>
          {FONT_SAMPLE}
        </p>
        <div className="font-chooser-grid">
          {availableSystemFonts(isFamilyOnMachine).map((f) => option(f.key, t(`${P}.font-family-option.${f.key}`)))}
          {FONT_PACKS.map((p) => option(p.key, p.shortLabel ?? p.label, p.label))}
          {imported.map((key) => option(key, installedFontMeta(key)?.label || key))}
        </div>
      </div>
    </Dialog>
  );
}
