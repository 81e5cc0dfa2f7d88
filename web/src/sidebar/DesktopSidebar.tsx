// The left column of the signed-in main window: account menu, sections, the way back to a composition,
// the tag list (or the to-do page's slot) and the update card. The shell owns its width and state.
import { useCallback, type ReactNode } from "react";
import { isMacDesktop } from "../frame/platform";
import { useIsTouchDevice, useT } from "../kit";
import { keyCaps, useShortcutBindings } from "../shortcuts";
import { TagList } from "../tags";
import { AccountMenu, type SidebarUpdate } from "./AccountMenu";
import { ComposeEntry, type DeskComposition } from "./ComposeEntry";
import { ResizeSeparator } from "./ResizeSeparator";
import { SectionList } from "./SectionList";
import { setTodoSlotElement, useTodoSlotClaimed } from "./todo-slot";
import "./sidebar.css";

export type ExplorerContext = "home" | "explore" | "archived" | "profile";

export interface DesktopSidebarProps {
  explorerContext: ExplorerContext;
  /** Activity counts per day. */
  stats: Readonly<Record<string, number>>;
  tagCounts: Readonly<Record<string, number>>;
  tagBranchCounts: Readonly<Record<string, number>>;
  collapsed: boolean;
  /** Touch screens only: the sidebar floats over the page. */
  floating?: boolean;
  onToggle(): void;
  width: number;
  onResize(width: number): void;
  /** The update card, drawn at the bottom. */
  updateCard?: ReactNode;
  /** The update check of the account menu, where the platform can update itself. */
  update?: SidebarUpdate;
  desk?: DeskComposition;
  prefetchReview?(): void;
  /** The Windows main window draws its own controls and has no drag strip. */
  hideDragStrip?: boolean;
}

export function DesktopSidebar(props: DesktopSidebarProps) {
  const t = useT();
  const tablet = useIsTouchDevice();
  const todoClaimed = useTodoSlotClaimed();
  const toggleCombo = useShortcutBindings().bindings["global.sidebar-toggle"];
  const slotRef = useCallback((el: HTMLDivElement | null) => setTodoSlotElement(el), []);
  const { collapsed, floating = false, width } = props;

  return (
    <>
      <div className="sidebar-scrim" data-floating={floating || undefined} onClick={props.onToggle} aria-hidden />
      <aside className="sidebar" data-collapsed={collapsed || undefined} aria-label={t("sidebar.label")}>
        <div className="sidebar-column" style={{ width }}>
          {!props.hideDragStrip && <div className="sidebar-drag-strip" data-shell-drag-region />}
          <div className="sidebar-account-row">
            <AccountMenu update={props.update} />
          </div>
          <SectionList stats={props.stats} prefetchReview={props.prefetchReview} />
          {props.desk && <ComposeEntry desk={props.desk} />}
          <div className="sidebar-lower">
            {todoClaimed ? (
              <div ref={slotRef} className="sidebar-todo-slot" />
            ) : (
              <TagList
                variant="sidebar"
                splitPinned
                tagCounts={props.tagCounts}
                branchCounts={props.tagBranchCounts}
                readOnly={props.explorerContext === "explore"}
                touch={tablet}
              />
            )}
          </div>
          {props.updateCard && <div className="sidebar-update">{props.updateCard}</div>}
        </div>
      </aside>
      {!collapsed && isMacDesktop() && <ResizeSeparator width={width} onResize={props.onResize} />}
      {!tablet && (
        <button
          type="button"
          className="sidebar-handle"
          style={{ left: collapsed ? 0 : width }}
          aria-label={t(collapsed ? "common.expand" : "common.collapse")}
          onClick={props.onToggle}
        >
          <span aria-hidden>{collapsed ? "›" : "‹"}</span>
          <span className="sidebar-handle-tip" role="tooltip">
            {t(collapsed ? "common.expand" : "common.collapse")}
            {toggleCombo && <kbd>{keyCaps(toggleCombo).join(" ")}</kbd>}
          </span>
        </button>
      )}
    </>
  );
}
