// The place of the desktop sidebar beside the page area.
export interface SidebarSlotProps {
  collapsed: boolean;
  width: number;
  onToggle(): void;
  onResize(width: number): void;
}

export function SidebarSlot({ collapsed, width }: SidebarSlotProps) {
  return <aside className="layout-sidebar" data-collapsed={collapsed || undefined} style={{ width: collapsed ? 0 : width }} />;
}
