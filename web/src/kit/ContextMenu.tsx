// The page's own context menu at a point (right click or long press); Escape, a click outside or a
// choice closes it. `null` items draw separators.
import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import type { MenuItem } from "./Menu";

export interface ContextMenuProps {
  at: { x: number; y: number };
  items: (MenuItem | null)[];
  label: string;
  onClose(): void;
}

export function ContextMenu({ at, items, label, onClose }: ContextMenuProps) {
  const root = useRef<HTMLDivElement>(null);
  useEffect(() => {
    const outside = (e: MouseEvent) => !root.current?.contains(e.target as Node) && onClose();
    const escape = (e: KeyboardEvent) => e.key === "Escape" && onClose();
    document.addEventListener("mousedown", outside);
    document.addEventListener("keydown", escape);
    return () => {
      document.removeEventListener("mousedown", outside);
      document.removeEventListener("keydown", escape);
    };
  }, [onClose]);
  return createPortal(
    <div ref={root} className="kit-menu-list kit-context-menu" role="menu" aria-label={label} style={{ left: at.x, top: at.y }}>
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
              onClose();
              item.onSelect();
            }}
          >
            {item.label}
          </button>
        ),
      )}
    </div>,
    document.body,
  );
}
