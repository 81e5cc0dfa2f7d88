// The native menu bar as data: eight menus whose items follow the page's state and key bindings.
import type { MenuNode } from "../native";
import { accelerator, display } from "./accelerator";
import { scopeOfAction } from "./scope";
import { FONT_SCALE_LIMIT } from "./font-scale";

export interface MenuState {
  editorActive: boolean;
  hasFinePointer: boolean;
  sidebarCollapsed: boolean;
  toolbarHidden: boolean;
  sourceMode: boolean;
  sourceToggleDisabled: boolean;
  focusMode: boolean;
  typewriterMode: boolean;
  syncRunning: boolean;
  exportRunning: boolean;
  quickMemoOpen: boolean;
  canCheckUpdate: boolean;
  canLockScreen: boolean;
  canManualSync: boolean;
  canToggleSidebar: boolean;
  hasActiveNote: boolean;
  appearance: "system" | "light" | "dark";
  fullscreen: boolean;
  fontScaleOffset: number;
}

export interface MenuInputs {
  state: MenuState;
  /** Shortcut id → the user's key combination. */
  bindings: Readonly<Record<string, string>>;
  wired: ReadonlySet<string>;
  t: (key: string) => string;
}

interface ItemSpec {
  key: string;
  action?: string;
  role?: string;
  shortcut?: string;
  when?: boolean;
  checked?: boolean;
  label?: string;
  editor?: boolean;
  scope?: "window";
}

export function buildMenus({ state: s, bindings, wired, t }: MenuInputs): MenuNode[] {
  const item = (entry: ItemSpec): MenuNode => {
    const when = entry.when !== false && (!entry.editor || s.editorActive);
    const node: MenuNode = { id: entry.action ?? entry.role ?? entry.key, label: t(entry.label ?? `menu.${entry.key}`) };
    if (entry.role) node.role = entry.role;
    let enabled: boolean;
    if (entry.action) {
      node.action = entry.action;
      enabled = wired.has(entry.action) && when;
      const scope = entry.editor || entry.scope ? "window" : scopeOfAction(entry.action);
      if (scope !== "app") node.scope = scope;
    } else {
      enabled = when;
    }
    node.enabled = enabled;
    if (entry.checked) node.checked = true;
    const combo = entry.shortcut ? bindings[entry.shortcut] : undefined;
    if (enabled && combo) {
      node.accelerator = accelerator(combo);
      node.display = display(combo);
    }
    return node;
  };
  const editor = (key: string, action: string, shortcut: string | undefined = action, extra: Partial<ItemSpec> = {}) =>
    item({ key, action, shortcut, editor: true, ...extra });
  const sep = (id: string): MenuNode => ({ id, label: "", role: "separator" });
  const menu = (key: string, sub: MenuNode[]): MenuNode => ({ id: key, label: t(`menu.${key}`), sub });
  const submenu = (key: string, sub: MenuNode[], when = true): MenuNode => ({ ...item({ key, when }), sub });
  const exportFormats = ["html", "docx", "epub", "pdf", "markdown"].map((f) =>
    item({
      key: `export-current-${f}`,
      action: `export-current-${f}`,
      label: `memo.export-format-${f}`,
      scope: "window",
      when: s.hasActiveNote,
    }),
  );

  return [
    menu("app", [
      item({ key: "about", role: "about" }),
      sep("app-1"),
      item({ key: "open-settings", action: "open-settings", shortcut: "global.open-settings" }),
      item({ key: "check-update", action: "check-update", when: s.canCheckUpdate }),
      item({ key: "lock-screen", action: "lock-screen", shortcut: "global.app-lock", when: s.canLockScreen }),
      sep("app-2"),
      item({ key: "services", role: "services" }),
      sep("app-3"),
      item({ key: "hide-app", role: "hide" }),
      item({ key: "hide-others", role: "hide_others" }),
      item({ key: "show-all", role: "show_all" }),
      sep("app-4"),
      item({ key: "quit", role: "quit" }),
    ]),
    menu("file", [
      item({ key: "new-memo", action: "new-memo", shortcut: "global.new-memo" }),
      item({ key: "new-quick-memo", action: "new-quick-memo", shortcut: "global.quick-memo" }),
      item({ key: "quick-voice", action: "quick-voice", shortcut: "global.quick-voice" }),
      sep("file-1"),
      item({ key: "import-notes", action: "import-notes" }),
      item({ key: "export-backup", action: "export-notes", when: !s.exportRunning }),
      submenu("export-current", exportFormats, s.hasActiveNote),
      sep("file-2"),
      item({ key: "print", action: "print", shortcut: "global.print", scope: "window", when: s.hasActiveNote }),
      sep("file-3"),
      item({
        key: s.syncRunning ? "syncing" : "sync-now",
        action: "sync-now",
        shortcut: "global.sync-now",
        when: !s.syncRunning && s.canManualSync,
      }),
      item({ key: "refresh-window", action: "refresh-window", shortcut: "global.reload" }),
      sep("file-4"),
      item({ key: "close-window", role: "close_window" }),
    ]),
    menu("edit", [
      item({ key: "undo", role: "undo" }),
      item({ key: "redo", role: "redo" }),
      sep("edit-1"),
      item({ key: "cut", role: "cut" }),
      item({ key: "copy", role: "copy" }),
      item({ key: "paste", role: "paste" }),
      item({ key: "select-all", role: "select_all" }),
      editor("paste-plain", "editor.paste-plain"),
      editor("copy-markdown", "editor.copy-markdown"),
      sep("edit-2"),
      item({ key: "find-notes", action: "find-notes", shortcut: "global.search-focus" }),
    ]),
    menu("format", [
      submenu("heading", [
        ...[1, 2, 3, 4, 5, 6].map((n) => editor(`heading-${n}`, `editor.heading${n}`)),
        sep("heading-7"),
        editor("heading-0", "editor.heading0", "editor.body"),
      ]),
      submenu("text", [
        ...["bold", "italic", "underline", "strike", "highlight"].map((k) => editor(k, `editor.${k}`)),
        sep("text-1"),
        editor("inline-code", "editor.inline-code"),
        editor("code-block", "editor.code-block"),
      ]),
      submenu(
        "list",
        ["bullet-list", "ordered-list", "todo"].map((k) => editor(k, `editor.${k}`)),
      ),
      editor("quote", "editor.quote"),
      sep("format-1"),
      editor("insert-link", "editor.link"),
      editor("wiki-link", "editor.wiki-link", ""),
      editor("insert-table", "editor.insert-table", "editor.table"),
      editor("insert-divider", "editor.insert-divider", "editor.hr"),
      sep("format-2"),
      submenu(
        "date",
        ["date-datetime", "date-date", "date-month-day", "date-time"].map((k) => editor(k, `editor.${k}`)),
      ),
      editor("clear-format", "editor.clear-format", ""),
    ]),
    menu("view", [
      item({
        key: s.sidebarCollapsed ? "show-sidebar" : "hide-sidebar",
        action: "toggle-sidebar",
        shortcut: "global.sidebar-toggle",
        when: s.canToggleSidebar,
      }),
      item({
        key: s.toolbarHidden ? "show-toolbar" : "hide-toolbar",
        action: "editor.toggle-toolbar",
        shortcut: "editor.toggle-toolbar",
        when: s.hasFinePointer,
      }),
      editor("source-mode", "editor.toggle-source", "editor.toggle-source", { checked: s.sourceMode, when: !s.sourceToggleDisabled }),
      editor("focus-mode", "editor.toggle-focus", "editor.toggle-focus", { checked: s.focusMode }),
      editor("typewriter-mode", "editor.toggle-typewriter", "editor.toggle-typewriter", {
        checked: s.typewriterMode,
        when: s.hasFinePointer,
      }),
      sep("view-1"),
      submenu(
        "appearance",
        (["system", "light", "dark"] as const).map((a) =>
          item({ key: `appearance-${a}`, action: `appearance-${a}`, checked: s.appearance === a }),
        ),
      ),
      sep("view-2"),
      item({ key: "font-increase", action: "font-increase", shortcut: "global.font-increase", when: s.fontScaleOffset < FONT_SCALE_LIMIT }),
      item({
        key: "font-decrease",
        action: "font-decrease",
        shortcut: "global.font-decrease",
        when: s.fontScaleOffset > -FONT_SCALE_LIMIT,
      }),
      item({ key: "font-reset", action: "font-reset", shortcut: "global.font-reset", when: s.fontScaleOffset !== 0 }),
      sep("view-3"),
      item({ key: s.fullscreen ? "exit-fullscreen" : "enter-fullscreen", action: "toggle-fullscreen" }),
    ]),
    menu("ai", [editor("ai-polish", "editor.ai-polish", ""), editor("ai-tag-recommend", "editor.ai-tag-recommend", "")]),
    menu("window", [
      item({ key: "minimize", role: "minimize" }),
      item({ key: "zoom", role: "zoom" }),
      sep("window-1"),
      item({ key: s.quickMemoOpen ? "hide-quick-memo-window" : "show-quick-memo-window", action: "toggle-quick-memo-window" }),
    ]),
    menu("help", [
      item({ key: "help-docs", action: "help-docs" }),
      sep("help-1"),
      item({ key: "keyboard-shortcuts", action: "keyboard-shortcuts" }),
      item({ key: "feedback", action: "feedback" }),
      item({ key: "website", action: "website" }),
    ]),
  ];
}
