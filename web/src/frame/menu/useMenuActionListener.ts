// Runs the "menu-action" page events through the action table while mounted. Inside the shell,
// windows other than main only take actions of the window scope. Behind the screen lock only the
// actions that show no note and write nothing run; the others wait, in order, for the unlock.
import { useEffect } from "react";
import { whenScreenUnlocked } from "../../kit";
import { currentWindowLabel, isInShell } from "../native";
import { runMenuAction } from "./actions";
import { scopeOfAction } from "./scope";

// Besides the quiet app actions (looks and the website), which touch no note either.
const ALSO_WHILE_LOCKED = new Set(["lock-screen", "hide-window", "refresh-window", "toggle-fullscreen", "exit-app", "help-docs"]);

function runsWhileLocked(action: string): boolean {
  return ALSO_WHILE_LOCKED.has(action) || scopeOfAction(action) === "app-quiet";
}

export function handleMenuActionEvent(detail: unknown): void {
  const action = (detail as { action?: unknown } | null)?.action;
  if (typeof action !== "string") {
    console.warn("[desktop-menu] menu-action 事件没带 action");
    return;
  }
  if (isInShell() && currentWindowLabel() !== "main" && scopeOfAction(action) !== "window") return;
  if (runsWhileLocked(action)) runMenuAction(action);
  else whenScreenUnlocked(() => runMenuAction(action));
}

export function useMenuActionListener(): void {
  useEffect(() => {
    const onAction = (e: Event) => handleMenuActionEvent((e as CustomEvent).detail);
    window.addEventListener("menu-action", onAction);
    return () => window.removeEventListener("menu-action", onAction);
  }, []);
}
