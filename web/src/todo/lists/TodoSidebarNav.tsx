// The to-do page's part of the workspace sidebar: the quick filters, "My lists" (picked, edited,
// deleted and dragged into order) and "Filters" (the smart lists), each row with its open count.
import type { ReactNode } from "react";
import { Menu, useT } from "../../kit";
import { PageIcon } from "../page/page-icons";
import type { TodoItem } from "../todo-items";
import { countOpenInList, countOpenMatching } from "./filter-match";
import type { ListPageOps, Loaded } from "./list-page";
import { ListGlyph } from "./ListGlyph";
import { listColorVar, listIconOf, smartListIconOf } from "./list-style";
import { activeListUid, activeSmartList } from "./picking";
import { parseTodoFilter } from "./todo-filter";
import { useListDrag } from "./use-list-drag";

function Section({ title, addLabel, onAdd, children }: { title: string; addLabel: string; onAdd(): void; children: ReactNode }) {
  return (
    <nav className="todo-sidebar-section" aria-label={title}>
      <div className="todo-sidebar-header">
        <h2 className="todo-sidebar-heading">{title}</h2>
        <button type="button" className="todo-sidebar-add" aria-label={addLabel} title={addLabel} onClick={onAdd}>
          +
        </button>
      </div>
      {children}
    </nav>
  );
}

/** "Loading…", the failure row with "Retry", or the empty text; null once there are rows. */
export function LoadState({ query, failedKey, emptyKey }: { query: Loaded<unknown>; failedKey: string; emptyKey: string }) {
  const t = useT();
  if (query.isLoading) return <p className="todo-sidebar-note">{t("todo.lists.loading")}</p>;
  if (query.isError)
    return (
      <p className="todo-sidebar-note">
        {t(failedKey)}
        {" · "}
        <button type="button" className="todo-state-link" onClick={query.refetch}>
          {t("todo.retry")}
        </button>
      </p>
    );
  return query.data.length === 0 ? <p className="todo-sidebar-note">{t(emptyKey)}</p> : null;
}

/** A picking row of the lists' navigation: its glyph, its name and, where given, its count of open tasks. */
export function SidebarRow({
  glyph,
  label,
  count,
  current,
  onPick,
}: {
  glyph: ReactNode;
  label: string;
  count?: number;
  current: boolean;
  onPick(): void;
}) {
  return (
    <button type="button" className="todo-sidebar-row" aria-current={current ? "page" : undefined} onClick={onPick}>
      {glyph}
      <span className="todo-sidebar-label">{label}</span>
      {count !== undefined && <span className="todo-sidebar-count">{count}</span>}
    </button>
  );
}

function RowMenu({ label, items }: { label: string; items: { key: string; label: string; onSelect(): void; danger?: boolean }[] }) {
  return (
    <span className="todo-sidebar-more">
      <Menu trigger={<PageIcon name="ellipsis" />} items={items} label={label} />
    </span>
  );
}

export function TodoSidebarNav({
  quickNav,
  items,
  now,
  ops,
}: {
  quickNav: ReactNode;
  items: readonly TodoItem[];
  now: Date;
  ops: ListPageOps;
}) {
  const t = useT();
  const lists = ops.lists.data;
  const { dragging, handlers } = useListDrag(
    lists.map((l) => l.uid),
    ops.reorderLists,
  );
  const activeList = ops.quickActive ? undefined : activeListUid(ops.filter);
  const activeSmart = activeSmartList(ops.smartLists.data, ops.filter, ops.quickActive);
  return (
    <div className="todo-sidebar-nav">
      {quickNav}
      <Section title={t("todo.lists.title")} addLabel={t("todo.list.new-title")} onAdd={ops.newList}>
        <LoadState query={ops.lists} failedKey="todo.lists.failed" emptyKey="todo.list.empty" />
        {lists.map((list) => {
          const active = list.uid === activeList;
          return (
            <div
              key={list.uid}
              className="todo-sidebar-item"
              data-drag-key={list.uid}
              data-dragging={dragging === list.uid || undefined}
              {...handlers(list.uid)}
            >
              <SidebarRow
                glyph={
                  <ListGlyph
                    icon={listIconOf(list.icon)}
                    color={active ? "var(--accent-foreground, currentColor)" : listColorVar(list.color)}
                  />
                }
                label={list.name}
                count={countOpenInList(items, list.uid)}
                current={active}
                onPick={() => ops.pickList(list.uid)}
              />
              <RowMenu
                label={t("todo.row.more")}
                items={[
                  { key: "edit", label: t("todo.list.edit"), onSelect: () => ops.editList(list) },
                  { key: "delete", label: t("todo.list.delete"), onSelect: () => ops.deleteList(list), danger: true },
                ]}
              />
            </div>
          );
        })}
      </Section>
      <Section title={t("todo.smart-list.title")} addLabel={t("todo.smart-list.new-title")} onAdd={ops.newSmartList}>
        <LoadState query={ops.smartLists} failedKey="todo.smart-list.failed" emptyKey="todo.smart-list.empty" />
        {ops.smartLists.data.map((smart) => (
          <div key={smart.uid} className="todo-sidebar-item">
            <SidebarRow
              glyph={<ListGlyph icon={smartListIconOf(smart.icon)} />}
              label={smart.name}
              count={countOpenMatching(items, parseTodoFilter(smart.filter), now)}
              current={smart.uid === activeSmart?.uid}
              onPick={() => ops.pickSmartList(smart)}
            />
            <RowMenu
              label={t("todo.row.more")}
              items={[
                { key: "edit", label: t("todo.smart-list.edit"), onSelect: () => ops.editSmartList(smart) },
                { key: "delete", label: t("todo.smart-list.delete"), onSelect: () => ops.deleteSmartList(smart), danger: true },
              ]}
            />
          </div>
        ))}
      </Section>
    </div>
  );
}
