// Whether the quick-memo window stays above other windows; kept across restarts.
import { useCallback, useEffect, useState } from "react";
import { setWindowAlwaysOnTop } from "../../frame/native";
import { readStored, writeStored } from "../../kit";

export const PIN_KEY = "quick-memo:always-on-top";

export function usePin(inShell: boolean): [pinned: boolean, toggle: () => void] {
  const [pinned, setPinned] = useState(() => readStored(PIN_KEY) === "1");
  useEffect(() => {
    if (inShell) setWindowAlwaysOnTop(pinned).catch(() => {});
  }, [pinned, inShell]);
  const toggle = useCallback(() => {
    setPinned((p) => {
      writeStored(PIN_KEY, p ? "0" : "1");
      return !p;
    });
  }, []);
  return [pinned, toggle];
}
