// The live-preview Markdown editor on CodeMirror 6, with the handle other screens call.
import { defaultKeymap, history, historyKeymap } from "@codemirror/commands";
import { markdown, markdownLanguage } from "@codemirror/lang-markdown";
import { openSearchPanel } from "@codemirror/search";
import { Compartment, EditorState, Prec, type Extension } from "@codemirror/state";
import { EditorView, keymap, placeholder as placeholderText, type Command } from "@codemirror/view";
import { useEffect, useImperativeHandle, useLayoutEffect, useRef, type CSSProperties, type Ref, type RefObject } from "react";
import { effectiveBindings, matchesCombo, type BindingMap } from "../../shortcuts";
import { activeEditorOf, followFocus, menuEditorOf } from "./focused-editor";
import { FORMATTING } from "./formatting";
import { editorSearch } from "./editor-search";
import { createEditorHandle, type EditorHandle, type EditorListener } from "./handle";
import { inlineDiff } from "./inline-diff";
import { switchableLivePreview, toggleSourceMode } from "./live-preview";
import { toggleFocusMode, toggleTypewriterMode, writingModes } from "./writing-modes";
import { editorLocateTarget } from "./locate-target";
import { voiceEditorSlot, type VoiceAnchors } from "./voice-editor-slot";
import "./editor.css";

export interface LivePreviewEditorProps {
  initialContent: string;
  handleRef?: Ref<EditorHandle>;
  placeholder?: string;
  autoFocus?: boolean;
  /** The memo being edited: a remembered locate target of that memo is taken on open. */
  memoName?: string;
  onChange?: (content: string) => void;
  /** The user's key bindings (shortcut id to combination); the platform defaults when none. */
  bindings?: BindingMap;
  /** The shortcut "editor.save" (Mod-Enter unless rebound). */
  onSave?: () => void;
  /** Files pasted or dropped into the editor. */
  onFiles?: (files: File[]) => void;
  /** The recording of the voice memo being edited: time anchors above the paragraphs that follow it. */
  voiceAnchors?: VoiceAnchors | null;
  /** True (the default): a summary block at the top shows as its card; false hides it. */
  voiceSummaryVisible?: boolean;
  className?: string;
  style?: CSSProperties;
}

const DEFAULT_BINDINGS = effectiveBindings([]);

/** The editor shortcuts other than saving: the formatting ones, find and the three mode toggles. */
const VIEW_COMMANDS: Record<string, Command> = {
  ...FORMATTING,
  "editor.find": openSearchPanel,
  "editor.toggle-source": toggleSourceMode,
  "editor.toggle-focus": toggleFocusMode,
  "editor.toggle-typewriter": toggleTypewriterMode,
};

/** Runs the editor shortcut the key event matches, if any. */
function runShortcut(event: KeyboardEvent, view: EditorView, props: LivePreviewEditorProps): boolean {
  for (const [id, combo] of Object.entries(props.bindings ?? DEFAULT_BINDINGS)) {
    if (id === "editor.save" ? !props.onSave : !VIEW_COMMANDS[id]) continue;
    if (!matchesCombo(event, combo)) continue;
    event.preventDefault();
    if (id === "editor.save") props.onSave!();
    else VIEW_COMMANDS[id]!(view);
    return true;
  }
  return false;
}

const filesOf = (data: DataTransfer | null): File[] => (data ? Array.from(data.files) : []);

const anchorsExtension = (value: VoiceAnchors | null | undefined) => (value ? (voiceEditorSlot()?.anchors(value) ?? []) : []);
const summaryExtension = (visible: boolean | undefined) => voiceEditorSlot()?.summary(visible ?? true) ?? [];

/** Reconfigures `compartment` with `extension(value)` whenever the value differs from the one it was made with. */
function useFollow<T>(view: RefObject<EditorView | null>, compartment: Compartment, value: T, extension: (value: T) => Extension) {
  const made = useRef(value);
  useEffect(() => {
    if (made.current === value) return;
    made.current = value;
    view.current?.dispatch({ effects: compartment.reconfigure(extension(value)) });
  }, [view, compartment, value, extension]);
}

export function LivePreviewEditor(props: LivePreviewEditorProps) {
  const host = useRef<HTMLDivElement>(null);
  const view = useRef<EditorView | null>(null);
  const listeners = useRef(new Set<EditorListener>());
  const placeholderSlot = useRef(new Compartment());
  const anchorsSlot = useRef(new Compartment());
  const summarySlot = useRef(new Compartment());
  const latest = useRef(props);
  latest.current = props;

  // A layout effect, so that the view exists when the handle below is made.
  useLayoutEffect(() => {
    const fileHandler = (data: DataTransfer | null, event: Event) => {
      const files = filesOf(data);
      if (files.length === 0 || !latest.current.onFiles) return false;
      event.preventDefault();
      latest.current.onFiles(files);
      return true;
    };
    // Set once the view exists; the update listener made before it reads it.
    // eslint-disable-next-line prefer-const
    let menuEditor: Parameters<typeof followFocus>[0] | undefined;
    const state = EditorState.create({
      doc: latest.current.initialContent,
      extensions: [
        history(),
        Prec.high(EditorView.domEventHandlers({ keydown: (event, target) => runShortcut(event, target, latest.current) })),
        // Mod-/ is "editor.toggle-source" (above), not the language's comment toggle.
        keymap.of([...defaultKeymap.filter((binding) => binding.key !== "Mod-/"), ...historyKeymap]),
        markdown({ base: markdownLanguage }),
        editorSearch,
        EditorView.lineWrapping,
        switchableLivePreview,
        writingModes,
        inlineDiff,
        placeholderSlot.current.of(placeholderText(latest.current.placeholder ?? "")),
        anchorsSlot.current.of(anchorsExtension(latest.current.voiceAnchors)),
        summarySlot.current.of(summaryExtension(latest.current.voiceSummaryVisible)),
        EditorView.contentAttributes.of({ "aria-multiline": "true", role: "textbox" }),
        EditorView.domEventHandlers({
          paste: (event) => fileHandler(event.clipboardData, event),
          drop: (event) => fileHandler(event.dataTransfer, event),
        }),
        EditorView.updateListener.of((update) => {
          if (update.docChanged) latest.current.onChange?.(update.state.doc.toString());
          if (update.focusChanged && menuEditor) followFocus(menuEditor, update.view.hasFocus);
          if (update.docChanged || update.selectionSet || update.focusChanged) {
            for (const listener of listeners.current) listener({ docChanged: update.docChanged });
          }
        }),
      ],
    });
    const editor = new EditorView({ state, parent: host.current! });
    view.current = editor;
    menuEditor = { focused: menuEditorOf(editor), active: activeEditorOf(editor) };
    const memo = latest.current.memoName;
    const task = memo ? editorLocateTarget.take(memo) : undefined;
    const at = task === undefined ? null : editorLocateTarget.offsetIn(editor.state.doc.toString(), task);
    if (at !== null) editor.dispatch({ selection: { anchor: Math.min(at, editor.state.doc.length) }, scrollIntoView: true });
    if (latest.current.autoFocus || at !== null) editor.focus();
    return () => {
      followFocus(menuEditor!, false);
      view.current = null;
      editor.destroy();
    };
  }, []);

  // The placeholder follows the interface language.
  useEffect(() => {
    view.current?.dispatch({ effects: placeholderSlot.current.reconfigure(placeholderText(props.placeholder ?? "")) });
  }, [props.placeholder]);

  // The voice memo's anchors and the summary block follow their properties.
  useFollow(view, anchorsSlot.current, props.voiceAnchors, anchorsExtension);
  useFollow(view, summarySlot.current, props.voiceSummaryVisible, summaryExtension);

  useImperativeHandle(
    props.handleRef,
    () =>
      createEditorHandle(view.current!, (listener) => {
        listeners.current.add(listener);
        return () => void listeners.current.delete(listener);
      }),
    [],
  );

  return <div ref={host} className={`memo-editor ${props.className ?? ""}`} style={props.style} />;
}
