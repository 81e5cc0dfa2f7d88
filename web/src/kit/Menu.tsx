// A pop-up menu of actions under its trigger; Escape, a click outside or the screen lock closes it.
import { useEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { useScreenLocked } from "./screen-lock";

export interface MenuItem {
  key: string;
  label: ReactNode;
  onSelect(): void;
  disabled?: boolean;
  danger?: boolean;
}

/** While `active`, a click outside `root` or Escape calls `close`. */
export function useDismiss(root: RefObject<HTMLElement | null>, active: boolean, close: () => void) {
  useEffect(() => {
    if (!active) return;
    const outside = (e: MouseEvent) => !root.current?.contains(e.target as Node) && close();
    const escape = (e: KeyboardEvent) => e.key === "Escape" && close();
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", escape);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", escape);
    };
  }, [root, active, close]);
}

/** The rows of a menu; `null` items draw separators. A choice calls `close`, then the item. */
export function MenuRows({ items, close }: { items: (MenuItem | null)[]; close(): void }) {
  return items.map((item, i) =>
    item === null ? (
      <hr key={`separator-${i}`} className="kit-menu-separator" />
    ) : (
      <button
        key={item.key}
        type="button"
        role="menuitem"
        className="kit-menu-item"
        data-danger={item.danger || undefined}
        disabled={item.disabled}
        onClick={() => {
          close();
          item.onSelect();
        }}
      >
        {item.label}
      </button>
    ),
  );
}

export function Menu({ trigger, items, label }: { trigger: ReactNode; items: (MenuItem | null)[]; label: string }) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const close = useRef(() => setOpen(false)).current;
  useDismiss(root, open, close);
  const locked = useScreenLocked();
  useEffect(() => {
    if (locked) close();
  }, [locked, close]);
  return (
    <div className="kit-menu" ref={root}>
      <button
        type="button"
        className="kit-menu-trigger"
        aria-haspopup="menu"
        aria-expanded={open}
        aria-label={label}
        onClick={() => setOpen((o) => !o)}
      >
        {trigger}
      </button>
      {open && !locked && (
        <div className="kit-menu-list" role="menu">
          <MenuRows items={items} close={close} />
        </div>
      )}
    </div>
  );
}
