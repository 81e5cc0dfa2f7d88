// The user's tags as a tree or a flat list, pinned tags first, each with its menu unless read-only.
import { useEffect, useMemo, useRef, useState } from "react";
import { ContextMenu, Menu, useT } from "../kit";
import { TagDeleteDialog } from "./TagDeleteDialog";
import { TagMergeDialog } from "./TagMergeDialog";
import { useTagPrefs } from "./tag-prefs";
import {
  buildTagTree,
  directChildCount,
  isAtOrBelow,
  pinnedNodes,
  sortedTags,
  splitPinned,
  type TagCounts,
  type TagNode,
} from "./tag-tree";
import { TagRow } from "./TagRow";
import { useTagActions, type TagActions } from "./useTagActions";
import { useActiveTag, useTagSelect } from "../notes";
import "./tags.css";

export interface TagListProps {
  tagCounts: TagCounts;
  branchCounts?: TagCounts;
  readOnly?: boolean;
  variant?: "default" | "sidebar";
  hideHeading?: boolean;
  limit?: number;
  touch?: boolean;
  /** Pinned tags in a group of their own (the sidebar's mode). */
  splitPinned?: boolean;
  className?: string;
  /** The tag menu's actions (the page's own by default). */
  actions?: TagActions;
}

type Pending = { kind: "menu"; tag: string; at: { x: number; y: number } } | { kind: "merge" | "delete"; tag: string };

const flatNode = (tag: string, counts: TagCounts): TagNode => ({ key: tag, text: tag, amount: counts[tag] ?? 0, children: [] });

function scrollParent(el: HTMLElement | null): HTMLElement | null {
  for (let p = el?.parentElement ?? null; p; p = p.parentElement) if (p.scrollHeight > p.clientHeight) return p;
  return null;
}

export function TagList(props: TagListProps) {
  const { tagCounts, branchCounts = {}, readOnly = false, variant = "default", limit = 8, touch = false } = props;
  const t = useT();
  const [prefs, setPrefs] = useTagPrefs();
  const pageActions = useTagActions();
  const actions = props.actions ?? pageActions;
  const select = useTagSelect();
  const activeTag = useActiveTag();
  const root = useRef<HTMLDivElement>(null);
  const [manual, setManual] = useState<Record<string, boolean>>({});
  const [showAll, setShowAll] = useState(false);
  const [pending, setPending] = useState<Pending | undefined>();
  const [renaming, setRenaming] = useState<string | undefined>();

  const tags = useMemo(() => sortedTags(tagCounts), [tagCounts]);
  const tree = useMemo(() => buildTagTree(tagCounts, branchCounts), [tagCounts, branchCounts]);
  const { pinned, rest } = splitPinned(tags, prefs.pinned);

  useEffect(() => {
    if (!activeTag) return;
    setManual((m) => Object.fromEntries(Object.entries(m).filter(([text]) => text === activeTag || !isAtOrBelow(activeTag, text))));
  }, [activeTag]);

  const expanded = (node: TagNode) =>
    manual[node.text] ?? (prefs.autoExpand || (activeTag !== undefined && activeTag !== node.text && isAtOrBelow(activeTag, node.text)));

  const switchView = () => {
    const scroller = scrollParent(root.current);
    const top = scroller?.scrollTop ?? 0;
    setPrefs({ viewAsTree: !prefs.viewAsTree });
    requestAnimationFrame(() => scroller && (scroller.scrollTop = top));
  };

  const row = (node: TagNode, depth: number, withChildren: boolean) => {
    const open = withChildren && node.children.length > 0 ? expanded(node) : undefined;
    return (
      <li key={node.text + depth}>
        <TagRow
          node={node}
          depth={depth}
          active={activeTag === node.text}
          expanded={open}
          inTree={withChildren}
          touch={touch}
          renaming={renaming === node.text}
          childCount={directChildCount(tags, node.text)}
          onToggle={open === undefined ? undefined : () => setManual((m) => ({ ...m, [node.text]: !open }))}
          onSelect={() => select(node.text)}
          onMenu={readOnly ? undefined : (at) => setPending({ kind: "menu", tag: node.text, at })}
          onRename={(typed) => {
            setRenaming(undefined);
            void actions.rename(node.text, typed);
          }}
          onRenameCancel={() => setRenaming(undefined)}
        />
        {open && <ul>{node.children.map((c) => row(c, depth + 1, true))}</ul>}
      </li>
    );
  };

  // In the tree a pinned tag is looked up anywhere, so one that exists only through its subtags shows too.
  const pinnedRows = props.splitPinned
    ? prefs.viewAsTree
      ? pinnedNodes(tree, prefs.pinned)
      : pinned.map((p) => flatNode(p, tagCounts))
    : [];
  const pinnedGroup = pinnedRows.length > 0 && (
    <div className="tag-group">
      <h4 className="tag-group-heading">{t("tag.pinned")}</h4>
      <ul>{pinnedRows.map((n) => row(n, 0, false))}</ul>
    </div>
  );

  const listBody = () => {
    const shown = showAll ? rest : rest.slice(0, limit);
    const hidden = rest.length - shown.length;
    return (
      <>
        {!props.splitPinned && pinned.length > 0 && (
          <>
            <ul>{pinned.map((p) => row(flatNode(p, tagCounts), 0, false))}</ul>
            <hr className="tag-rule" />
          </>
        )}
        <ul>{shown.map((p) => row(flatNode(p, tagCounts), 0, false))}</ul>
        {hidden > 0 && (
          <button type="button" className="tag-show-more" onClick={() => setShowAll(true)}>
            {t("tag.show-more", { count: hidden })}
          </button>
        )}
      </>
    );
  };

  const menuTag = pending?.tag ?? "";
  const isPinned = prefs.pinned.includes(menuTag);
  return (
    <div ref={root} className={`tag-list ${props.className ?? ""}`} data-variant={variant} data-density={prefs.density}>
      {!props.hideHeading && (
        <div className="tag-heading">
          <span>{t("common.tags")}</span>
          <Menu
            label={t("tag.display-settings")}
            trigger={<span aria-hidden>⋯</span>}
            items={[
              { key: "view", label: prefs.viewAsTree ? t("tag.list") : t("tag.tree"), onSelect: switchView },
              {
                key: "expand",
                label: `${prefs.autoExpand ? "✓ " : ""}${t("tag.auto-expand-subtags")}`,
                onSelect: () => setPrefs({ autoExpand: !prefs.autoExpand }),
              },
              {
                key: "density",
                label: prefs.density === "comfy" ? t("tag.compact") : t("tag.comfy"),
                onSelect: () => setPrefs({ density: prefs.density === "comfy" ? "compact" : "comfy" }),
              },
            ]}
          />
        </div>
      )}
      {tags.length === 0 && !readOnly && <div className="tag-empty">{t("tag.create-tags-guide")}</div>}
      {pinnedGroup}
      {prefs.viewAsTree ? <ul>{tree.map((n) => row(n, 0, true))}</ul> : listBody()}
      {pending?.kind === "menu" && (
        <ContextMenu
          at={pending.at}
          label={menuTag}
          onClose={() => setPending(undefined)}
          items={[
            { key: "rename", label: t("tag.rename"), onSelect: () => setRenaming(menuTag) },
            { key: "merge", label: t("tag.merge-to"), onSelect: () => setPending({ kind: "merge", tag: menuTag }) },
            { key: "pin", label: isPinned ? t("tag.unpin") : t("tag.pin"), onSelect: () => actions.togglePin(menuTag) },
            { key: "delete", label: t("common.delete"), danger: true, onSelect: () => setPending({ kind: "delete", tag: menuTag }) },
          ]}
        />
      )}
      {pending?.kind === "merge" && (
        <TagMergeDialog
          tag={menuTag}
          tags={tags}
          tagCounts={tagCounts}
          branchCounts={branchCounts}
          onClose={() => setPending(undefined)}
          onMerge={(target) => {
            setPending(undefined);
            void actions.merge(menuTag, target);
          }}
        />
      )}
      {pending?.kind === "delete" && (
        <TagDeleteDialog
          tag={menuTag}
          count={branchCounts[menuTag] ?? tagCounts[menuTag] ?? 0}
          children={directChildCount(tags, menuTag)}
          onClose={() => setPending(undefined)}
          onDelete={(withRarid) => {
            setPending(undefined);
            void actions.remove(menuTag, withRarid);
          }}
        />
      )}
    </div>
  );
}
