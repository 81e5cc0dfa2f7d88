// The preference writer: one field of the user's general setting written to the service, with its
// local effect applied at once and undone when the write fails, and a short "saved" mark after.
import { useCallback, useEffect, useRef, useState } from "react";
import { useAuth, useUpdateUserGeneralSetting, type GeneralSetting } from "../../frame/session";
import { reportError, toast } from "../../kit";

export const SAVED_MARK_MS = 1400;

export interface WriteOptions {
  /** The immediate local effect (switching the language, the skin ...). */
  apply?: () => void;
  /** Undoes `apply` after a failed write. */
  revert?: () => void;
  /** The context of the error report; "Update <key>" when left out. */
  context?: string;
}

export type GeneralSettingPatch = Partial<Omit<GeneralSetting, "$typeName" | "$unknown">>;

export interface PreferenceWriter {
  /** Answers whether the service took the write. */
  write(key: string, partial: GeneralSettingPatch, updateMask: string[], options?: WriteOptions): Promise<boolean>;
  markSaved(key: string): void;
  savedKey: string | undefined;
}

export function usePreferenceWriter(): PreferenceWriter {
  const { currentUser, refetchSettings } = useAuth();
  const mutation = useUpdateUserGeneralSetting(currentUser?.name);
  const [savedKey, setSavedKey] = useState<string>();
  const timer = useRef<ReturnType<typeof setTimeout>>(undefined);
  // A write that answers after the page has gone leaves no mark and no timer behind.
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
      clearTimeout(timer.current);
    };
  }, []);

  const markSaved = useCallback((key: string) => {
    if (!mounted.current) return;
    clearTimeout(timer.current);
    setSavedKey(key);
    timer.current = setTimeout(() => setSavedKey(undefined), SAVED_MARK_MS);
  }, []);

  const { mutateAsync } = mutation;
  const write = useCallback(
    async (key: string, partial: GeneralSettingPatch, updateMask: string[], options: WriteOptions = {}) => {
      options.apply?.();
      try {
        await mutateAsync({ generalSetting: partial, updateMask });
      } catch (error) {
        options.revert?.();
        reportError(error, toast.error, { context: options.context ?? `Update ${key}` });
        return false;
      }
      await refetchSettings().catch((e: unknown) => console.error("[settings] re-reading the settings failed:", e));
      markSaved(key);
      return true;
    },
    [mutateAsync, refetchSettings, markSaved],
  );

  return { write, markSaved, savedKey };
}
