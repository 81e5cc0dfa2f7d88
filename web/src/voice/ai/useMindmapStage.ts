// A mind map on a pan-and-zoom stage: its layout with the branches the user closed, both reset (every
// branch open, the stage fitted again) when the mind map itself changes.
import { useCallback, useMemo, useState } from "react";
import { layoutMindmap } from "./mindmap-layout";
import type { FitRule } from "./pan-zoom";
import type { VoiceMindmap } from "./summary";
import { usePanZoom } from "./usePanZoom";

const ALL_OPEN: ReadonlySet<number> = new Set();

export function useMindmapStage(mindmap: VoiceMindmap | null, rule: FitRule) {
  const key = useMemo(() => JSON.stringify(mindmap), [mindmap]);
  const [closed, setClosed] = useState<{ key: string; branches: ReadonlySet<number> }>({ key, branches: ALL_OPEN });
  const shut = closed.key === key ? closed.branches : ALL_OPEN;
  const layout = useMemo(
    () => (mindmap ? layoutMindmap({ ...mindmap, open: mindmap.branches.map((_, i) => !shut.has(i)) }) : null),
    [mindmap, shut],
  );
  const toggle = useCallback(
    (index: number) => {
      const branches = new Set(shut);
      if (!branches.delete(index)) branches.add(index);
      setClosed({ key, branches });
    },
    [key, shut],
  );
  return { layout, toggle, ...usePanZoom(layout, rule, key) };
}

export type MindmapStageState = ReturnType<typeof useMindmapStage>;
