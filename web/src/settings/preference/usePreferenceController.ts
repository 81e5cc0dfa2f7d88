// The preference controller: a working copy of the user's general setting that changes at once and
// goes back when its write fails, the device-only choices, and the open choice sheet.
import { useCallback, useEffect, useRef, useState } from "react";
import { setInterfaceLanguage } from "../../kit/i18n";
import { mergeGeneralSetting, useAuth, type GeneralSetting } from "../../frame/session";
import { useView } from "../../frame/state";
import { readStored, removeStored, writeStored } from "../../kit";
import { resolveLegacyPreference, setThemePreference, type Appearance } from "../../utils/personalization";
import { usePreferenceWriter, type GeneralSettingPatch, type WriteOptions } from "./usePreferenceWriter";
import { maskPath } from "./values";

/** This device's switch: ask what happened after a to-do is completed. On unless turned off, which stores "0". */
export const ASK_RESULT_ON_COMPLETE_KEY = "lumbrel-ask-result-on-complete";

/** Off only when turned off: "0", or the "false" this page once wrote. */
const readAskResult = (): boolean => {
  const stored = readStored(ASK_RESULT_ON_COMPLETE_KEY);
  return stored !== "0" && stored !== "false";
};

type Field = keyof GeneralSettingPatch;
const same = (a: unknown, b: unknown) => JSON.stringify(a) === JSON.stringify(b);

export function usePreferenceController() {
  const { userGeneralSetting } = useAuth();
  const writer = usePreferenceWriter();
  const view = useView();
  const [setting, setSetting] = useState<GeneralSetting>(() => mergeGeneralSetting(userGeneralSetting, undefined));
  const current = useRef(setting);
  current.current = setting;
  useEffect(() => setSetting(mergeGeneralSetting(userGeneralSetting, undefined)), [userGeneralSetting]);
  const [sheet, setSheet] = useState<string>();
  const [askResult, setAskResultState] = useState(readAskResult);

  const { write } = writer;
  /** Writes the fields of `patch` (their mask paths, or `mask`); nothing is sent when they already hold these values. */
  const change = useCallback(
    (patch: GeneralSettingPatch, options: WriteOptions & { mask?: string[] } = {}): Promise<boolean> => {
      const fields = Object.keys(patch) as Field[];
      const previous = current.current;
      if (fields.every((f) => same(previous[f], patch[f]))) return Promise.resolve(true);
      const before = Object.fromEntries(fields.map((f) => [f, previous[f]])) as GeneralSettingPatch;
      const apply = (values: GeneralSettingPatch) => {
        current.current = mergeGeneralSetting(current.current, values);
        setSetting(current.current);
      };
      apply(patch);
      return write(fields[0]!, patch, options.mask ?? fields.map(maskPath), {
        apply: options.apply,
        context: options.context,
        revert: () => {
          apply(before);
          options.revert?.();
        },
      });
    },
    [write],
  );

  const look = () => resolveLegacyPreference(current.current.theme, current.current.appearanceMode);

  const setLocale = (locale: string) => {
    const previous = current.current.locale;
    return change({ locale }, { apply: () => void setInterfaceLanguage(locale), revert: () => void setInterfaceLanguage(previous) });
  };
  const setTheme = (theme: string) => {
    const { theme: previous, appearance } = look();
    return change(
      { theme, appearanceMode: appearance },
      {
        mask: ["theme", "appearance_mode"],
        apply: () => setThemePreference(theme, appearance),
        revert: () => setThemePreference(previous, appearance),
      },
    );
  };
  const setAppearance = (appearance: Appearance) => {
    const { theme, appearance: previous } = look();
    return change(
      { appearanceMode: appearance },
      { apply: () => setThemePreference(theme, appearance), revert: () => setThemePreference(theme, previous) },
    );
  };
  const setAskResult = (on: boolean) => {
    if (on) removeStored(ASK_RESULT_ON_COMPLETE_KEY);
    else writeStored(ASK_RESULT_ON_COMPLETE_KEY, "0");
    setAskResultState(on);
  };

  return {
    setting,
    look: resolveLegacyPreference(setting.theme, setting.appearanceMode),
    savedKey: writer.savedKey,
    change,
    setLocale,
    setTheme,
    setAppearance,
    density: view.density,
    setDensity: view.setDensity,
    motion: view.motionIntensity,
    setMotion: view.setMotionIntensity,
    askResult,
    setAskResult,
    sheet,
    openSheet: setSheet,
    closeSheet: () => setSheet(undefined),
  };
}

export type PreferenceController = ReturnType<typeof usePreferenceController>;
