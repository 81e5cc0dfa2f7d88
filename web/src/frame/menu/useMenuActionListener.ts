// Runs the "menu-action" page events through the action table while mounted. Inside the shell,
// windows other than main only take actions of the window scope. Behind the screen lock only the
// actions that show no note and write nothing run; the others wait, in order, for the unlock.
import { useEffect } from "react";
import { isScreenLocked, subscribeScreenLock } from "../../kit";
import { currentWindowLabel, isInShell } from "../native";
import { runMenuAction } from "./actions";
import { scopeOfAction } from "./scope";

const WHILE_LOCKED = new Set([
  "lock-screen",
  "hide-window",
  "refresh-window",
  "toggle-fullscreen",
  "exit-app",
  "help-docs",
  "website",
  "appearance-system",
  "appearance-light",
  "appearance-dark",
  "font-increase",
  "font-decrease",
  "font-reset",
]);

let held: string[] = [];

export function handleMenuActionEvent(detail: unknown): void {
  const action = (detail as { action?: unknown } | null)?.action;
  if (typeof action !== "string") {
    console.warn("[desktop-menu] menu-action 事件没带 action");
    return;
  }
  if (isInShell() && currentWindowLabel() !== "main" && scopeOfAction(action) !== "window") return;
  if (isScreenLocked() && !WHILE_LOCKED.has(action)) held.push(action);
  else runMenuAction(action);
}

function runHeldActions(): void {
  if (isScreenLocked()) return;
  const waiting = held;
  held = [];
  for (const action of waiting) runMenuAction(action);
}

export function useMenuActionListener(): void {
  useEffect(() => {
    const onAction = (e: Event) => handleMenuActionEvent((e as CustomEvent).detail);
    window.addEventListener("menu-action", onAction);
    const stopWatching = subscribeScreenLock(runHeldActions);
    return () => {
      window.removeEventListener("menu-action", onAction);
      stopWatching();
    };
  }, []);
}
