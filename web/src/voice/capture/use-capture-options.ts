// What every capture session of the main window is given: the user's default visibility for new
// rarid (private when unset) and the real save of a dictation, unless a caller brings its own.
import { useQueryClient } from "@tanstack/react-query";
import { useMemo } from "react";
import { useOptionalAuth } from "../../frame/session";
import type { Memo } from "../../notes";
import { dictationDeps } from "../pending/dictation-deps";
import { saveDictationMemo } from "../pending/save-dictation-memo";
import type { CaptureDeps, CaptureOptions } from "./use-voice-capture-session";

const VISIBILITIES: ReadonlySet<string> = new Set(["PRIVATE", "PROTECTED", "PUBLIC"]);

export function useCaptureOptions(deps?: Partial<CaptureDeps>): CaptureOptions {
  const queryClient = useQueryClient();
  const setting = useOptionalAuth()?.userGeneralSetting?.memoVisibility;
  const visibility = (setting && VISIBILITIES.has(setting) ? setting : "PRIVATE") as Memo["visibility"];
  const saveMemo = useMemo(
    () => deps?.saveMemo ?? ((input: Parameters<CaptureDeps["saveMemo"]>[0]) => saveDictationMemo(input, dictationDeps(queryClient))),
    [deps?.saveMemo, queryClient],
  );
  return { visibility, deps: { ...deps, saveMemo } };
}
