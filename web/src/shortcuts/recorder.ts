// What one key press does to a recording in progress: stop, save, reset to the default or show a message.
import { recordCombo, sameCombo } from "./combo";
import { isMacPlatform, platformDefault, type ShortcutEntry } from "./registry";
import type { BindingMap } from "./bindings";

export type RecorderStep =
  | { kind: "cancel" }
  | { kind: "save"; combo: string }
  | { kind: "reset"; combo?: string }
  | { kind: "message"; key: "shortcuts.key-not-allowed" | "shortcuts.need-modifier" }
  | { kind: "conflict"; with: ShortcutEntry }
  | { kind: "wait" };

type KeyEventLike = Parameters<typeof recordCombo>[0];

export function recorderStep(
  e: KeyEventLike,
  entry: ShortcutEntry,
  bindings: BindingMap,
  registry: readonly ShortcutEntry[],
  mac = isMacPlatform(),
): RecorderStep {
  const bare = !e.ctrlKey && !e.metaKey && !e.altKey && !e.shiftKey;
  if (e.key === "Escape") return { kind: "cancel" };
  if ((e.key === "Backspace" || e.key === "Delete") && bare) {
    const fallback = platformDefault(entry, mac);
    return sameCombo(bindings[entry.id] ?? fallback, fallback) ? { kind: "reset" } : { kind: "reset", combo: fallback };
  }
  const recorded = recordCombo(e, mac);
  if ("refused" in recorded) {
    if (recorded.refused === "not-allowed") return { kind: "message", key: "shortcuts.key-not-allowed" };
    if (recorded.refused === "need-modifier") return { kind: "message", key: "shortcuts.need-modifier" };
    return { kind: "wait" };
  }
  const other = registry.find((o) => o.scope === entry.scope && o.id !== entry.id && sameCombo(bindings[o.id] ?? "", recorded.combo));
  if (other) return { kind: "conflict", with: other };
  return { kind: "save", combo: recorded.combo };
}
