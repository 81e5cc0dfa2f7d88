// The quick-create "New" menu of the memo list page: a new note (composed in the side pane, from the
// default template), then the items other areas register (a web clip, a voice note) so the screens
// never import them; an item either runs at once or owns a dialog, which stays mounted while the list
// page is shown so its state lives across openings.
import { useState, type ComponentType } from "react";
import { Menu, useT, type MenuItem } from "../../kit";
import { useOpenMemo, type OpenMemo } from "./open-memo";
import { DESKTOP_NEW_MEMO } from "./MemoWorkspace";
import { createScreenRegistry } from "./screen-registry";

export interface QuickCreateDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  /** Opens a memo the dialog made: in the side pane where the page has one, else on its page. */
  openMemo: OpenMemo;
}

export interface QuickCreateItem {
  key: string;
  /** Text key of the item's label. */
  labelKey: string;
  /** Runs when chosen (for items without a dialog). */
  run?(): void;
  /** The item's dialog, opened when chosen. */
  Dialog?: ComponentType<QuickCreateDialogProps>;
}

const items = createScreenRegistry<QuickCreateItem>();

/** Adds an item (or replaces the one with its key) to every quick-create menu. */
export function registerQuickCreate(item: QuickCreateItem): void {
  items.change((list) => [...list.filter((i) => i.key !== item.key), item]);
}

const NEW_NOTE: QuickCreateItem = {
  key: "note",
  labelKey: "memo-pane.new-memo",
  run: () => window.dispatchEvent(new CustomEvent(DESKTOP_NEW_MEMO, { detail: { voice: false } })),
};

/** The "New" menu: a new note, then every registered item. */
export function QuickCreateMenu() {
  const t = useT();
  const registered = [NEW_NOTE, ...items.useItems()];
  const openMemo = useOpenMemo();
  const [openKey, setOpenKey] = useState<string | null>(null);
  const menuItems: MenuItem[] = registered.map((item) => ({
    key: item.key,
    label: t(item.labelKey),
    onSelect: () => (item.Dialog ? setOpenKey(item.key) : item.run?.()),
  }));
  return (
    <div className="quick-create">
      <Menu trigger={`+ ${t("quick-create.new")}`} label={t("quick-create.new")} items={menuItems} />
      {registered.map(
        ({ key, Dialog }) =>
          Dialog && <Dialog key={key} open={openKey === key} onOpenChange={(open) => setOpenKey(open ? key : null)} openMemo={openMemo} />,
      )}
    </div>
  );
}
