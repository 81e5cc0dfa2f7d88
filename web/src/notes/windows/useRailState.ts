// The note window's side rail: open or not and its tab, kept in local storage. Choosing the
// tab of an open rail closes it.
import { useCallback, useEffect, useState } from "react";
import { readStored, writeStored } from "../../kit";
import type { RailTab } from "../screens";

const OPEN_KEY = "lumbrel-context-rail-open";
const TAB_KEY = "lumbrel-context-rail-tab";
const CHOSEN_KEY = "lumbrel-context-rail-chosen";

export interface RailState {
  open: boolean;
  tab: RailTab;
}

function readRail(): RailState {
  const tab = readStored(TAB_KEY);
  return {
    open: readStored(CHOSEN_KEY) === "1" && readStored(OPEN_KEY) === "1",
    tab: tab === "relations" || tab === "outline" ? tab : "relations",
  };
}

export function useRailState(): [RailState, (tab: RailTab) => void] {
  const [rail, setRail] = useState(readRail);
  useEffect(() => {
    writeStored(OPEN_KEY, rail.open ? "1" : "0");
    writeStored(TAB_KEY, rail.tab);
  }, [rail]);
  const choose = useCallback((tab: RailTab) => {
    writeStored(CHOSEN_KEY, "1");
    setRail((r) => ({ open: tab !== r.tab || !r.open, tab }));
  }, []);
  return [rail, choose];
}
