// A pop-up menu of actions under its trigger; Escape or a click outside closes it.
import { useEffect, useRef, useState, type ReactNode } from "react";

export interface MenuItem {
  key: string;
  label: ReactNode;
  onSelect(): void;
  disabled?: boolean;
  danger?: boolean;
}

/** `null` items draw separators. */
export function Menu({ trigger, items, label }: { trigger: ReactNode; items: (MenuItem | null)[]; label: string }) {
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!open) return;
    const outside = (e: MouseEvent) => !root.current?.contains(e.target as Node) && setOpen(false);
    const escape = (e: KeyboardEvent) => e.key === "Escape" && setOpen(false);
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", escape);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", escape);
    };
  }, [open]);
  return (
    <div className="kit-menu" ref={root}>
      <button type="button" className="kit-menu-trigger" aria-haspopup="menu" aria-expanded={open} aria-label={label} onClick={() => setOpen((o) => !o)}>
        {trigger}
      </button>
      {open && (
        <div className="kit-menu-list" role="menu">
          {items.map((item, i) =>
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
                setOpen(false);
                item.onSelect();
              }}
            >
              {item.label}
            </button>
            ),
          )}
        </div>
      )}
    </div>
  );
}
