// The fixed list of sections: icon, title and (for the rarid) the activity count; right click opens
// the link menu.
import { useState, type MouseEvent } from "react";
import { useLocation } from "react-router";
import { useIsTouchDevice, ContextMenu, useT } from "../kit";
import { isInShell } from "../frame/native";
import { navLinkActions, popupNativeNavMenu } from "./nav-link-menu";
import { activityTotal, isSectionActive, SIDEBAR_SECTIONS, type SidebarSection } from "./sections";
import { useSectionNavigate } from "./useSectionNavigate";

export interface SectionListProps {
  stats: Readonly<Record<string, number>>;
  prefetchReview?(): void;
}

export function SectionList({ stats, prefetchReview }: SectionListProps) {
  const t = useT();
  const { pathname } = useLocation();
  const tablet = useIsTouchDevice();
  const go = useSectionNavigate();
  const [menu, setMenu] = useState<{ path: string; at: { x: number; y: number } } | undefined>();
  const total = activityTotal(stats);

  const openMenu = (section: SidebarSection) => (e: MouseEvent) => {
    e.preventDefault();
    if (isInShell()) void popupNativeNavMenu(section.path);
    else setMenu({ path: section.path, at: { x: e.clientX, y: e.clientY } });
  };

  return (
    <nav className="sidebar-sections">
      {SIDEBAR_SECTIONS.map((section) => {
        const active = isSectionActive(section.path, pathname, tablet);
        const review = section.path === "/random-review";
        return (
          <button
            key={section.itemId}
            type="button"
            id={section.itemId}
            className="sidebar-section"
            data-active={active || undefined}
            aria-current={active ? "page" : undefined}
            onClick={() => {
              if (review) prefetchReview?.();
              go(section.path);
            }}
            onPointerEnter={review ? prefetchReview : undefined}
            onContextMenu={openMenu(section)}
          >
            <span className="sidebar-section-icon" aria-hidden>
              {section.icon}
            </span>
            <span className="sidebar-section-title">{t(section.titleKey)}</span>
            {section.counted && <span className="sidebar-count">{total}</span>}
          </button>
        );
      })}
      {menu && (
        <ContextMenu
          at={menu.at}
          label={menu.path}
          onClose={() => setMenu(undefined)}
          items={navLinkActions(menu.path).map((a) => ({ key: a.id, label: t(`navigation.${a.id}`), onSelect: a.run }))}
        />
      )}
    </nav>
  );
}
