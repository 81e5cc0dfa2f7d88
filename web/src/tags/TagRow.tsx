// One tag: chevron (tree), glyph, name and count; a click selects it, a right click opens its menu.
import { useState, type MouseEvent } from "react";
import { useT } from "../kit";
import type { TagNode } from "./tag-tree";

export interface TagRowProps {
  node: TagNode;
  depth: number;
  active: boolean;
  expanded?: boolean;
  touch?: boolean;
  renaming: boolean;
  onToggle?(): void;
  onSelect(): void;
  onMenu?(at: { x: number; y: number }): void;
  onRename(typed: string): void;
  onRenameCancel(): void;
  childCount: number;
  /** A row of the tree: leaves keep the chevron's room so names line up. */
  inTree?: boolean;
}

export function TagRow(props: TagRowProps) {
  const { node, depth, active, expanded, touch, renaming } = props;
  const t = useT();
  const [typed, setTyped] = useState(node.text);
  const menu = (e: MouseEvent) => {
    if (!props.onMenu) return;
    e.preventDefault();
    props.onMenu({ x: e.clientX, y: e.clientY });
  };
  if (renaming)
    return (
      <div className="tag-row tag-rename" style={{ paddingLeft: 12 + depth * 14 }}>
        <input
          autoFocus
          aria-label={t("tag.rename")}
          value={typed}
          onChange={(e) => setTyped(e.target.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") props.onRename(typed);
            if (e.key === "Escape") props.onRenameCancel();
          }}
          onBlur={props.onRenameCancel}
        />
        <small>{props.childCount > 0 ? t("tag.rename-children-hint", { count: props.childCount }) : t("tag.rename-save-hint")}</small>
      </div>
    );
  return (
    <div className="tag-row" data-active={active || undefined} style={{ paddingLeft: 12 + depth * 14 }} onContextMenu={menu}>
      {props.onToggle ? (
        <button
          type="button"
          className="tag-chevron"
          aria-expanded={expanded}
          aria-label={t(expanded ? "common.collapse" : "common.expand")}
          onClick={props.onToggle}
        >
          {expanded ? "▾" : "▸"}
        </button>
      ) : (
        props.inTree && <span className="tag-chevron" />
      )}
      <button type="button" className="tag-name" onClick={props.onSelect}>
        <span className="tag-glyph" aria-hidden>
          #
        </span>
        <span>{node.displayText ?? node.key}</span>
      </button>
      {!touch && <span className="tag-count">{node.amount}</span>}
    </div>
  );
}
