// The one table of menu actions, shared by the menu-action event and in-page shortcuts.
import { hideWindow, runNativeMenuAction } from "../native";
import { openExternalLink } from "../platform";
import { setThemePreference, storedPreference, type Appearance } from "../../utils/personalization";
import { getActiveEditor, getFocusedEditor, type ExportFormat } from "./active-editor";
import { fontScaleOffset, setFontScaleOffset } from "./font-scale";
import { NATIVE_MENU_ACTIONS } from "./scope";
import { toggleEditorToolbar } from "./toolbar";

const pageEvent = (name: string, detail?: unknown) => window.dispatchEvent(new CustomEvent(name, { detail }));

/** The editor's formatting commands, each run as "editor." + name. */
export const EDITOR_FORMATTING = [
  "bold",
  "italic",
  "underline",
  "strike",
  "highlight",
  "inline-code",
  "link",
  "wiki-link",
  "insert-table",
  "insert-divider",
  "code-block",
  "heading0",
  "heading1",
  "heading2",
  "heading3",
  "heading4",
  "heading5",
  "heading6",
  "clear-format",
  "quote",
  "bullet-list",
  "ordered-list",
  "todo",
  "date-datetime",
  "date-date",
  "date-month-day",
  "date-time",
  "paste-plain",
  "copy-markdown",
].map((c) => `editor.${c}`);

let syncStarter: (() => void) | undefined;
/** The sync engine registers how "sync-now" starts a sync at once. */
export function registerSyncStarter(start: (() => void) | undefined): void {
  syncStarter = start;
}

const PAGE_EVENTS: Record<string, string> = {
  "open-settings": "open-setting-panel",
  "export-notes": "open-setting-panel-data-export",
  "import-notes": "open-setting-panel-import",
  about: "open-setting-panel-about",
  "keyboard-shortcuts": "open-setting-panel-keyboard-shortcuts",
  feedback: "open-feedback-dialog",
  "find-notes": "focus-search",
  "toggle-sidebar": "toggle-sidebar",
  "check-update": "desktop-check-update",
  "lock-screen": "desktop-lock-screen",
};

const EXPORTS: Record<string, ExportFormat> = {
  "export-current-html": "html",
  "export-current-docx": "docx",
  "export-current-epub": "epub",
  "export-current-pdf": "pdf",
  "export-current-markdown": "markdown",
};

const APPEARANCE: Record<string, Appearance> = {
  "appearance-system": "system",
  "appearance-light": "light",
  "appearance-dark": "dark",
};

const FONT_STEP: Record<string, (offset: number) => number> = {
  "font-increase": (o) => o + 2,
  "font-decrease": (o) => o - 2,
  "font-reset": () => 0,
};

type Handler = () => boolean | void;

const FOCUSED: Record<string, (e: NonNullable<ReturnType<typeof getFocusedEditor>>) => void> = {
  "editor.find": (e) => e.find(),
  "editor.toggle-source": (e) => e.toggleSource(),
  "editor.ai-polish": (e) => e.polish(),
  "editor.ai-tag-recommend": (e) => e.recommendTags(),
  "editor.toggle-focus": (e) => e.toggleFocusMode(),
  "editor.toggle-typewriter": (e) => e.toggleTypewriterMode(),
};

const TABLE: Record<string, Handler> = {
  "new-memo": () => pageEvent("desktop-new-memo", { voice: false }),
  "quick-voice": () => pageEvent("desktop-new-memo", { voice: true }),
  print: () => getActiveEditor()?.print(),
  "sync-now": () => syncStarter?.(),
  "hide-window": () => void hideWindow().catch(() => {}),
  "refresh-window": () => window.location.reload(),
  "editor.toggle-toolbar": () => toggleEditorToolbar(),
  website: () => openExternalLink(__WEBSITE_URL__),
  ...Object.fromEntries(Object.entries(PAGE_EVENTS).map(([id, event]) => [id, () => pageEvent(event)])),
  ...Object.fromEntries(Object.entries(EXPORTS).map(([id, format]) => [id, () => getActiveEditor()?.exportAs(format)])),
  ...Object.fromEntries(
    Object.entries(APPEARANCE).map(([id, appearance]) => [
      id,
      () => {
        setThemePreference(storedPreference().theme, appearance);
        pageEvent("desktop-theme-preference-changed", { appearance });
      },
    ]),
  ),
  ...Object.fromEntries(Object.entries(FONT_STEP).map(([id, step]) => [id, () => void setFontScaleOffset(step(fontScaleOffset()))])),
  ...Object.fromEntries(
    Object.entries(FOCUSED).map(([id, run]) => [
      id,
      () => {
        const editor = getFocusedEditor();
        if (editor) run(editor);
      },
    ]),
  ),
  ...Object.fromEntries(
    EDITOR_FORMATTING.map((id) => [id, () => getFocusedEditor()?.applyFormatting(id.slice("editor.".length)) === true]),
  ),
  ...Object.fromEntries(
    NATIVE_MENU_ACTIONS.map((id) => [
      id,
      () => void runNativeMenuAction(id).catch(() => console.warn(`[desktop-menu] 原生动作回程失败：${id}`)),
    ]),
  ),
};

/** Every id the table (with the editor's formatting) handles. */
export function allMenuActions(): string[] {
  return Object.keys(TABLE);
}

/** Runs one action; answers whether it was handled. */
export function runMenuAction(action: string): boolean {
  if (!Object.hasOwn(TABLE, action)) {
    console.warn(`[desktop-menu] 未登记的菜单动作：${action}`);
    return false;
  }
  return TABLE[action]!() !== false;
}
