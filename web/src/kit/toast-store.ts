// The page's toasts: raised from anywhere, drawn by the one ToastHost. Each lasts 3 s unless told otherwise.

export type ToastKind = "info" | "success" | "error";
/** A button on a toast; choosing it closes the toast. */
export interface ToastAction {
  label: string;
  run: () => void;
}
export interface Toast {
  id: number;
  kind: ToastKind;
  text: string;
  /** A second, smaller line (the task or thought a message is about). */
  description?: string;
  action?: ToastAction;
}

export const TOAST_MS = 3000;

let toasts: Toast[] = [];
let nextId = 1;
const listeners = new Set<() => void>();
const timers = new Map<number, ReturnType<typeof setTimeout>>();

function changed(next: Toast[]) {
  toasts = next;
  for (const l of listeners) l();
}

export function dismissToast(id: number): void {
  clearTimeout(timers.get(id));
  timers.delete(id);
  changed(toasts.filter((t) => t.id !== id));
}

/** Shows a toast for `durationMs` (3 s by default); `Infinity` keeps it until it is dismissed. */
export function showToast(
  text: string,
  kind: ToastKind = "info",
  action?: ToastAction,
  durationMs = TOAST_MS,
  description?: string,
): number {
  const id = nextId++;
  changed([...toasts, { id, kind, text, ...(action && { action }), ...(description && { description }) }]);
  if (Number.isFinite(durationMs))
    timers.set(
      id,
      setTimeout(() => dismissToast(id), durationMs),
    );
  return id;
}

export const toast = {
  info: (text: string) => showToast(text, "info"),
  success: (text: string) => showToast(text, "success"),
  error: (text: string) => showToast(text, "error"),
};

export function subscribeToasts(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export const currentToasts = (): readonly Toast[] => toasts;
