// The `preference` section: interface, note display, to-dos, Luhmann cards and to-do reminders.
import { useState } from "react";
import { LOCALES, languageDisplayName, normalizeLocale } from "../../kit/i18n";
import { useBreakpoint, useT, ConfirmDialog } from "../../kit";
import { APPEARANCES, THEME_CATALOG } from "../../utils/personalization";
import { SettingChoiceSheet, type ChoiceOption } from "../shell/SettingChoiceSheet";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { TimeDialog } from "../shell/TimeDialog";
import { ToggleRow, ValueRow } from "../shell/rows";
import { fontPack, normalizeFontKey, systemFont } from "../typography/font-catalog";
import { FontChooser } from "../typography/FontChooser";
import { installedFontMeta } from "../typography/fonts";
import { FontSizeSheet } from "./FontSizeSheet";
import { usePreferenceController } from "./usePreferenceController";
import {
  DISPOSITIONS,
  FONT_SIZE_PRESETS,
  LINE_HEIGHTS,
  LINE_WIDTHS,
  MEMO_FOLDS,
  normalizeFontSize,
  normalizeLineHeight,
  normalizeLineWidth,
  normalizeMemoFold,
  normalizeParagraphSpacing,
  normalizeReminderTime,
  PARAGRAPH_SPACINGS,
} from "./values";

const P = "setting.preference-section";
const REVIEW_CONTEXT = "Update review prefs";
const REMINDER_CONTEXT = "Update todo reminder prefs";

export function PreferenceSection() {
  const t = useT();
  const c = usePreferenceController();
  const phone = !useBreakpoint("md");
  const [confirmDelete, setConfirmDelete] = useState(false);
  const s = c.setting;
  const saved = (key: string) => c.savedKey === key;
  const labelled = <V extends string>(values: readonly V[], prefix: string, described = false): ChoiceOption<V>[] =>
    values.map((value) => ({
      value,
      label: t(`${prefix}-option.${value}`),
      description: described ? t(`${prefix}-description.${value}`) : undefined,
    }));

  const fontKey = normalizeFontKey(s.fontFamily);
  const fontLabel = systemFont(fontKey)
    ? t(`${P}.font-family-option.${fontKey}`)
    : (fontPack(fontKey)?.label ?? installedFontMeta(fontKey)?.label ?? fontKey);
  const locale = normalizeLocale(s.locale || "zh-Hans");
  const fontSize = normalizeFontSize(s.fontSize);
  const preset = FONT_SIZE_PRESETS.find((p) => p.value === fontSize);
  const lineWidth = normalizeLineWidth(s.lineWidth);
  const disposition = DISPOSITIONS.find((d) => d === s.reviewLuhmannDisposition) ?? "keep";
  const reminderTime = normalizeReminderTime(s.todoReminderTime);
  const sheets = {
    language: {
      title: t(`${P}.language`),
      options: LOCALES.map((l) => ({ value: l, label: languageDisplayName(l) })),
      value: locale,
      onSelect: (v: string) => void c.setLocale(v),
    },
    appearance: {
      title: t(`${P}.appearance-mode`),
      options: labelled(APPEARANCES, `${P}.appearance-mode`),
      value: c.look.appearance,
      onSelect: (v: string) => void c.setAppearance(v as (typeof APPEARANCES)[number]),
    },
    theme: {
      title: t(`${P}.theme`),
      options: labelled(
        THEME_CATALOG.map((e) => e.id),
        `${P}.theme`,
      ),
      value: c.look.theme,
      onSelect: (v: string) => void c.setTheme(v),
    },
    density: {
      title: t(`${P}.density`),
      options: labelled(["comfortable", "compact"] as const, `${P}.density`),
      value: c.density,
      onSelect: (v: string) => c.setDensity(v as "comfortable" | "compact"),
    },
    motion: {
      title: t(`${P}.motion`),
      options: labelled(["normal", "gentle"] as const, `${P}.motion`),
      value: c.motion,
      onSelect: (v: string) => c.setMotion(v as "normal" | "gentle"),
    },
    lineHeight: {
      title: t(`${P}.line-height`),
      options: labelled(LINE_HEIGHTS, `${P}.line-height`),
      value: normalizeLineHeight(s.lineHeight),
      onSelect: (v: string) => void c.change({ lineHeight: v }),
    },
    lineWidth: {
      title: t(`${P}.line-width`),
      description: t(`${P}.line-width-note`),
      options: LINE_WIDTHS.map((w) => ({ value: w.value, label: t(`${P}.line-width-option.${w.label}`) })),
      value: lineWidth,
      onSelect: (v: string) => void c.change({ lineWidth: v }),
    },
    paragraphSpacing: {
      title: t(`${P}.paragraph-spacing`),
      options: labelled(PARAGRAPH_SPACINGS, `${P}.paragraph-spacing`, true),
      value: normalizeParagraphSpacing(s.paragraphSpacing),
      onSelect: (v: string) => void c.change({ paragraphSpacing: v }),
    },
    memoFold: {
      title: t(`${P}.memo-fold`),
      options: labelled(MEMO_FOLDS, `${P}.memo-fold`, true),
      value: normalizeMemoFold(s.memoFold),
      onSelect: (v: string) => void c.change({ memoFold: v }),
    },
    disposition: {
      title: t(`${P}.luhmann-disposition`),
      options: DISPOSITIONS.map((d) => ({
        value: d,
        label: t(`${P}.luhmann-disposition-option.${d}`),
        tone: d === "delete" ? ("destructive" as const) : undefined,
      })),
      value: disposition,
      onSelect: (v: string) => {
        if (v === "delete" && disposition !== "delete") setConfirmDelete(true);
        else void c.change({ reviewLuhmannDisposition: v }, { context: REVIEW_CONTEXT });
      },
    },
  };
  type SheetId = keyof typeof sheets;
  const open = c.sheet && c.sheet in sheets ? sheets[c.sheet as SheetId] : undefined;
  const row = (id: SheetId, label: string, key: string) => (
    <ValueRow
      label={label}
      value={sheets[id].options.find((o) => o.value === sheets[id].value)?.label}
      saved={saved(key)}
      onClick={() => c.openSheet(id)}
    />
  );
  const deviceOnly = t(`${P}.device-only`);

  return (
    <SectionFrame>
      <SettingGroup title={t(`${P}.interface`)}>
        {row("language", t(`${P}.language`), "locale")}
        {row("appearance", t(`${P}.appearance-mode`), "appearanceMode")}
        {phone && row("theme", t(`${P}.theme`), "theme")}
        <ValueRow
          label={t(`${P}.density`)}
          sublabel={deviceOnly}
          value={t(`${P}.density-option.${c.density}`)}
          onClick={() => c.openSheet("density")}
        />
        <ValueRow
          label={t(`${P}.motion`)}
          sublabel={deviceOnly}
          value={t(`${P}.motion-option.${c.motion}`)}
          onClick={() => c.openSheet("motion")}
        />
      </SettingGroup>

      <SettingGroup title={t(`${P}.notes`)}>
        <ValueRow label={t(`${P}.font-family`)} value={fontLabel} saved={saved("fontFamily")} onClick={() => c.openSheet("fontFamily")} />
        <ValueRow
          label={t(`${P}.font-size`)}
          value={preset ? t(`${P}.font-size-option.${preset.label}`) : `${fontSize}px`}
          saved={saved("fontSize")}
          onClick={() => c.openSheet("fontSize")}
        />
        {row("lineHeight", t(`${P}.line-height`), "lineHeight")}
        {row("lineWidth", t(`${P}.line-width`), "lineWidth")}
        {row("paragraphSpacing", t(`${P}.paragraph-spacing`), "paragraphSpacing")}
        <ToggleRow
          label={t(`${P}.first-line-indent`)}
          checked={s.firstLineIndent}
          saved={saved("firstLineIndent")}
          onCheckedChange={(v) => void c.change({ firstLineIndent: v })}
        />
        <ToggleRow
          label={t(`${P}.spell-check`)}
          checked={s.spellCheck}
          saved={saved("spellCheck")}
          onCheckedChange={(v) => void c.change({ spellCheck: v })}
        />
        {row("memoFold", t(`${P}.memo-fold`), "memoFold")}
      </SettingGroup>

      <SettingGroup title={t(`${P}.todo`)}>
        <ToggleRow label={t(`${P}.ask-result-on-complete`)} sublabel={deviceOnly} checked={c.askResult} onCheckedChange={c.setAskResult} />
      </SettingGroup>

      <SettingGroup title={t(`${P}.luhmann`)}>{row("disposition", t(`${P}.luhmann-disposition`), "reviewLuhmannDisposition")}</SettingGroup>

      <SettingGroup title={t(`${P}.todo-reminder`)}>
        <ToggleRow
          label={t(`${P}.todo-reminder-enabled`)}
          checked={!s.todoReminderMuted}
          saved={saved("todoReminderMuted")}
          onCheckedChange={(on) => void c.change({ todoReminderMuted: !on }, { context: REMINDER_CONTEXT })}
        />
        <ValueRow
          label={t(`${P}.todo-reminder-time`)}
          value={reminderTime}
          disabled={s.todoReminderMuted}
          saved={saved("todoReminderTime")}
          onClick={() => c.openSheet("todoReminderTime")}
        />
      </SettingGroup>

      {open && <SettingChoiceSheet open onOpenChange={(o) => !o && c.closeSheet()} highlightSelected {...open} />}
      <FontChooser
        open={c.sheet === "fontFamily"}
        value={fontKey}
        onClose={c.closeSheet}
        onSelect={(key) => void c.change({ fontFamily: key })}
      />
      <FontSizeSheet
        open={c.sheet === "fontSize"}
        value={fontSize}
        onClose={c.closeSheet}
        onSelect={(v) => void c.change({ fontSize: v })}
      />
      <TimeDialog
        open={c.sheet === "todoReminderTime"}
        title={t(`${P}.todo-reminder-time`)}
        value={reminderTime}
        onClose={c.closeSheet}
        onCommit={(v) => void c.change({ todoReminderTime: normalizeReminderTime(v) }, { context: REMINDER_CONTEXT })}
      />
      <ConfirmDialog
        open={confirmDelete}
        destructive
        title={t(`${P}.luhmann-disposition-option.delete`)}
        onClose={() => setConfirmDelete(false)}
        onConfirm={() => {
          setConfirmDelete(false);
          void c.change({ reviewLuhmannDisposition: "delete" }, { context: REVIEW_CONTEXT });
        }}
      >
        <p>{t(`${P}.luhmann-delete-confirm`)}</p>
      </ConfirmDialog>
    </SectionFrame>
  );
}
