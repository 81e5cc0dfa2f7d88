// Runs the "menu-action" page events through the action table while mounted. Inside the shell,
// windows other than main only take actions of the window scope.
import { useEffect } from "react";
import { currentWindowLabel, isInShell } from "../native";
import { runMenuAction } from "./actions";
import { scopeOfAction } from "./scope";

export function handleMenuActionEvent(detail: unknown): void {
  const action = (detail as { action?: unknown } | null)?.action;
  if (typeof action !== "string") {
    console.warn("[desktop-menu] menu-action 事件没带 action");
    return;
  }
  if (isInShell() && currentWindowLabel() !== "main" && scopeOfAction(action) !== "window") return;
  runMenuAction(action);
}

export function useMenuActionListener(): void {
  useEffect(() => {
    const onAction = (e: Event) => handleMenuActionEvent((e as CustomEvent).detail);
    window.addEventListener("menu-action", onAction);
    return () => window.removeEventListener("menu-action", onAction);
  }, []);
}
