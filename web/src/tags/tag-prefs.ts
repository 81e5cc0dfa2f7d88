// The tag list's display preferences, kept in local storage as JSON and written on every change.
import { useCallback, useSyncExternalStore } from "react";
import { readStoredJson, STORAGE_KEYS, writeStored } from "../kit";

export type TagDensity = "comfy" | "compact";

export interface TagPrefs {
  viewAsTree: boolean;
  autoExpand: boolean;
  density: TagDensity;
  pinned: string[];
}

const KEYS = {
  viewAsTree: STORAGE_KEYS.tagViewAsTree,
  autoExpand: STORAGE_KEYS.tagTreeAutoExpand,
  density: STORAGE_KEYS.tagDensity,
  pinned: STORAGE_KEYS.tagPinned,
} as const;

function read(): TagPrefs {
  const tree = readStoredJson(KEYS.viewAsTree);
  const expand = readStoredJson(KEYS.autoExpand);
  const density = readStoredJson(KEYS.density);
  const pinned = readStoredJson(KEYS.pinned);
  return {
    viewAsTree: typeof tree === "boolean" ? tree : true,
    autoExpand: typeof expand === "boolean" ? expand : false,
    density: density === "compact" ? "compact" : "comfy",
    pinned: Array.isArray(pinned) ? pinned.filter((p): p is string => typeof p === "string") : [],
  };
}

let current: TagPrefs | undefined;
const listeners = new Set<() => void>();

export function tagPrefs(): TagPrefs {
  current ??= read();
  return current;
}

export function setTagPrefs(change: Partial<TagPrefs>): void {
  const next = { ...tagPrefs(), ...change };
  for (const field of Object.keys(change) as (keyof TagPrefs)[]) writeStored(KEYS[field], JSON.stringify(next[field]));
  current = next;
  for (const l of listeners) l();
}

/** Forgets the values read (after storage changed underneath, e.g. in tests or a sign-out). */
export function reloadTagPrefs(): void {
  current = undefined;
  for (const l of listeners) l();
}

const subscribe = (l: () => void) => {
  listeners.add(l);
  return () => listeners.delete(l);
};

export function useTagPrefs(): [TagPrefs, (change: Partial<TagPrefs>) => void] {
  const prefs = useSyncExternalStore(subscribe, tagPrefs);
  return [prefs, useCallback(setTagPrefs, [])];
}
