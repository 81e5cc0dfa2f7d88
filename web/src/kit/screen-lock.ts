// The screen lock of a page: while a layer holds it, that layer (a child of the body) is the only
// part of the page that can be focused, clicked, typed into or read. Every other child of the body,
// portals opened later included, is inert, hidden from screen readers and not drawn; key events
// reach no listener of the page (the browser's own handling of the key stays, so typing, Tab and
// Enter work inside the layer); Tab and Shift+Tab go round the layer's controls.
//
// The same first listener serves a key grab: while an element holds one, every key press on it goes
// to the grab's handler alone, before any shortcut of the page (a shortcut recorder takes Ctrl+K so).
import { useSyncExternalStore } from "react";

const MARK = "data-screen-locked";
const KEY_EVENTS = ["keydown", "keyup", "keypress"] as const;
const FOCUSABLE =
  "input:not([disabled]), button:not([disabled]), a[href], select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex='-1'])";

let layer: HTMLElement | null = null;
let grab: { within: Element; onKey(event: KeyboardEvent): void } | null = null;
let observer: MutationObserver | null = null;
const listeners = new Set<() => void>();
let waiting: Array<() => void> = [];

function markOutside(element: Element): void {
  if (element === layer || element.hasAttribute(MARK) || !(element instanceof HTMLElement)) return;
  if (element.tagName === "SCRIPT" || element.tagName === "STYLE") return;
  element.setAttribute(MARK, "");
  element.setAttribute("aria-hidden", "true");
  element.setAttribute("inert", "");
}

function unmarkAll(): void {
  for (const element of document.querySelectorAll<HTMLElement>(`[${MARK}]`)) {
    element.removeAttribute(MARK);
    element.removeAttribute("aria-hidden");
    element.removeAttribute("inert");
  }
}

const focusables = (): HTMLElement[] => (layer ? [...layer.querySelectorAll<HTMLElement>(FOCUSABLE)] : []);

function guardKeys(event: Event): void {
  const e = event as KeyboardEvent;
  if (grab && !layer && e.target instanceof Node && grab.within.contains(e.target)) {
    e.stopImmediatePropagation();
    if (e.type === "keydown") grab.onKey(e);
    return;
  }
  if (!layer) return;
  event.stopImmediatePropagation();
  if (e.type !== "keydown" || e.key !== "Tab") return;
  const controls = focusables();
  const at = controls.indexOf(document.activeElement as HTMLElement);
  const wrapTo =
    at < 0 ? controls[0] : !e.shiftKey && at === controls.length - 1 ? controls[0] : e.shiftKey && at === 0 ? controls.at(-1) : undefined;
  if (at >= 0 && !wrapTo) return;
  e.preventDefault();
  wrapTo?.focus();
}

function keepFocusInLayer(event: FocusEvent): void {
  if (layer && event.target instanceof Node && !layer.contains(event.target)) focusables()[0]?.focus();
}

/** Listens before every other key listener of the page: call once, before the page renders. */
export function installScreenLockGuard(): void {
  for (const type of KEY_EVENTS) window.addEventListener(type, guardKeys, true);
  window.addEventListener("focusin", keepFocusInLayer, true);
}

/** `element` (a child of the body) takes the lock; null releases it. */
export function setScreenLock(element: HTMLElement | null): void {
  if (element === layer) return;
  observer?.disconnect();
  observer = null;
  unmarkAll();
  layer = element;
  if (element) {
    for (const child of document.body.children) markOutside(child);
    observer = new MutationObserver((records) => {
      for (const record of records) for (const node of record.addedNodes) if (node instanceof Element) markOutside(node);
    });
    observer.observe(document.body, { childList: true });
    if (!element.contains(document.activeElement)) focusables()[0]?.focus();
  }
  for (const l of listeners) l();
  if (!layer) runWaiting();
}

function runWaiting(): void {
  const due = waiting;
  waiting = [];
  for (const run of due) run();
}

/** Runs `run` now, or, while a layer holds the lock, once it is released (in the order asked). */
export function whenScreenUnlocked(run: () => void): void {
  if (layer) waiting.push(run);
  else run();
}

/** Every key press on `within` goes to `onKey` alone until the returned release is called. */
export function grabKeys(within: Element, onKey: (event: KeyboardEvent) => void): () => void {
  const mine = { within, onKey };
  grab = mine;
  return () => {
    if (grab === mine) grab = null;
  };
}

const isScreenLocked = (): boolean => layer !== null;

function subscribeScreenLock(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** Whether a layer holds the screen lock now. */
export const useScreenLocked = (): boolean => useSyncExternalStore(subscribeScreenLock, isScreenLocked, isScreenLocked);
