// The page's own context menu at a point (right click or long press); Escape, a click outside or a
// choice closes it, and so does the screen lock. `null` items draw separators.
import { useEffect, useRef } from "react";
import { createPortal } from "react-dom";
import { MenuRows, useDismiss, type MenuItem } from "./Menu";
import { useScreenLocked } from "./screen-lock";

export interface ContextMenuProps {
  at: { x: number; y: number };
  items: (MenuItem | null)[];
  label: string;
  onClose(): void;
}

export function ContextMenu({ at, items, label, onClose }: ContextMenuProps) {
  const root = useRef<HTMLDivElement>(null);
  useDismiss(root, true, onClose);
  const locked = useScreenLocked();
  useEffect(() => {
    if (locked) onClose();
  }, [locked, onClose]);
  if (locked) return null;
  return createPortal(
    <div ref={root} className="kit-menu-list kit-context-menu" role="menu" aria-label={label} style={{ left: at.x, top: at.y }}>
      <MenuRows items={items} close={onClose} />
    </div>,
    document.body,
  );
}
