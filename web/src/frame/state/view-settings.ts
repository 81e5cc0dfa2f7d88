// The user's list-view choices, stored as JSON under "lumbrel-view-setting".
import { STORAGE_KEYS } from "../../kit/storage-keys";

export interface ViewSettings {
  orderByTimeAsc: boolean;
  layout: "LIST" | "MASONRY";
  density: "comfortable" | "compact";
  motionIntensity: "normal" | "gentle";
  sortField: "createTime" | "updateTime";
  dateGrouping: boolean;
}
export type ViewMode = "list" | "timeline" | "masonry";

export const DEFAULT_VIEW_SETTINGS: ViewSettings = {
  orderByTimeAsc: false,
  layout: "LIST",
  density: "comfortable",
  motionIntensity: "normal",
  sortField: "createTime",
  dateGrouping: false,
};

function oneOf<T>(value: unknown, allowed: readonly T[], fallback: T): T {
  return allowed.includes(value as T) ? (value as T) : fallback;
}

/** A stored value, each field outside its list taking the default. */
export function normalizeViewSettings(raw: unknown): ViewSettings {
  const v = (typeof raw === "object" && raw !== null ? raw : {}) as Record<string, unknown>;
  const d = DEFAULT_VIEW_SETTINGS;
  return {
    orderByTimeAsc: oneOf(v.orderByTimeAsc, [true, false], d.orderByTimeAsc),
    layout: oneOf(v.layout, ["LIST", "MASONRY"] as const, d.layout),
    density: oneOf(v.density, ["comfortable", "compact"] as const, d.density),
    motionIntensity: oneOf(v.motionIntensity, ["normal", "gentle"] as const, d.motionIntensity),
    sortField: oneOf(v.sortField, ["createTime", "updateTime"] as const, d.sortField),
    dateGrouping: oneOf(v.dateGrouping, [true, false], d.dateGrouping),
  };
}

export function viewModeOf(s: ViewSettings): ViewMode {
  if (s.layout === "MASONRY") return "masonry";
  return s.dateGrouping ? "timeline" : "list";
}

/** "masonry" keeps the date grouping; "list" and "timeline" set the list layout and the grouping. */
export function withViewMode(s: ViewSettings, mode: ViewMode): ViewSettings {
  if (mode === "masonry") return { ...s, layout: "MASONRY" };
  return { ...s, layout: "LIST", dateGrouping: mode === "timeline" };
}

/** Order descending, list layout, by creation time, no grouping; density and motion stay. */
export function resetViewSettings(s: ViewSettings): ViewSettings {
  return { ...s, orderByTimeAsc: false, layout: "LIST", sortField: "createTime", dateGrouping: false };
}

export function loadViewSettings(): ViewSettings {
  try {
    const text = localStorage.getItem(STORAGE_KEYS.viewSetting);
    return normalizeViewSettings(text === null ? {} : JSON.parse(text));
  } catch (e) {
    console.error("Failed to load view settings from localStorage:", e);
    return { ...DEFAULT_VIEW_SETTINGS };
  }
}

export function persistViewSettings(s: ViewSettings): void {
  try {
    localStorage.setItem(STORAGE_KEYS.viewSetting, JSON.stringify(s));
  } catch (e) {
    console.error("Failed to persist view settings:", e);
  }
}
