// An in-page shortcut: listens, in the capture phase, for the id's effective combination.
import { useEffect, useRef } from "react";
import { matchesCombo } from "./combo";
import { useShortcutBindings } from "./useShortcutBindings";

export interface ShortcutOptions {
  enabled?: boolean;
  target?: EventTarget | null;
  /** Not while a text field, select or editable content has the focus (window target only). */
  skipWhenInputFocused?: boolean;
  skipWhen?: (event: KeyboardEvent) => boolean;
}

export function isTypingTarget(element: Element | null): boolean {
  if (!element) return false;
  const tag = element.tagName;
  return tag === "TEXTAREA" || tag === "INPUT" || tag === "SELECT" || (element as HTMLElement).isContentEditable;
}

export function useShortcut(id: string, handler: (event: KeyboardEvent) => void, options: ShortcutOptions = {}): void {
  const combo = useShortcutBindings().bindings[id];
  const latest = useRef({ handler, options });
  latest.current = { handler, options };
  const enabled = options.enabled ?? true;
  const target = options.target === undefined ? window : options.target;
  useEffect(() => {
    if (!enabled || !combo || !target) return;
    const onKey = (event: Event) => {
      const e = event as KeyboardEvent;
      if (!matchesCombo(e, combo)) return;
      const { handler: run, options: opts } = latest.current;
      if (opts.skipWhenInputFocused && target === window && isTypingTarget(document.activeElement)) return;
      if (opts.skipWhen?.(e)) return;
      e.preventDefault();
      e.stopPropagation();
      run(e);
    };
    target.addEventListener("keydown", onKey, true);
    return () => target.removeEventListener("keydown", onKey, true);
  }, [enabled, combo, target]);
}
