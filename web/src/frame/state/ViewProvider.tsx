// The view-settings provider: list-view choices written through at once, and the image preview.
import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from "react";
import {
  loadViewSettings,
  persistViewSettings,
  resetViewSettings,
  viewModeOf,
  withViewMode,
  type ViewMode,
  type ViewSettings,
} from "./view-settings";

export interface PreviewState<Item = unknown> {
  open: boolean;
  items: Item[];
  index: number;
}

export interface ViewValue extends ViewSettings {
  viewMode: ViewMode;
  preview: PreviewState;
  toggleSortOrder(): void;
  setLayout(layout: ViewSettings["layout"]): void;
  setDensity(density: ViewSettings["density"]): void;
  setMotionIntensity(motion: ViewSettings["motionIntensity"]): void;
  setSortField(field: ViewSettings["sortField"]): void;
  setDateGrouping(on: boolean): void;
  setViewMode(mode: ViewMode): void;
  resetView(): void;
  openPreview(items: unknown[], index?: number): void;
  closePreview(): void;
  setPreviewIndex(index: number): void;
}

const ViewContext = createContext<ViewValue | undefined>(undefined);

export function ViewProvider({ children }: { children: ReactNode }) {
  const [settings, setSettings] = useState(loadViewSettings);
  const [preview, setPreview] = useState<PreviewState>({ open: false, items: [], index: 0 });

  const change = useCallback((next: (s: ViewSettings) => ViewSettings) => {
    setSettings((s) => {
      const updated = next(s);
      persistViewSettings(updated);
      return updated;
    });
  }, []);

  const value = useMemo<ViewValue>(
    () => ({
      ...settings,
      viewMode: viewModeOf(settings),
      preview,
      toggleSortOrder: () => change((s) => ({ ...s, orderByTimeAsc: !s.orderByTimeAsc })),
      setLayout: (layout) => change((s) => ({ ...s, layout })),
      setDensity: (density) => change((s) => ({ ...s, density })),
      setMotionIntensity: (motionIntensity) => change((s) => ({ ...s, motionIntensity })),
      setSortField: (sortField) => change((s) => ({ ...s, sortField })),
      setDateGrouping: (dateGrouping) => change((s) => ({ ...s, dateGrouping })),
      setViewMode: (mode) => change((s) => withViewMode(s, mode)),
      resetView: () => change(resetViewSettings),
      openPreview: (items, index = 0) => setPreview({ open: true, items, index }),
      closePreview: () => setPreview((p) => ({ ...p, open: false })),
      setPreviewIndex: (index) => setPreview((p) => ({ ...p, index })),
    }),
    [settings, preview, change],
  );
  return <ViewContext.Provider value={value}>{children}</ViewContext.Provider>;
}

export function useView(): ViewValue {
  const value = useContext(ViewContext);
  if (!value) throw new Error("useView must be used within ViewProvider");
  return value;
}
