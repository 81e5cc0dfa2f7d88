// The memo composer: writes a new memo or edits one in the live-preview editor, keeps the unsaved
// text as a draft, holds picked and pasted files as pending attachments (kept beside the draft where
// a keeper is registered), and saves with the save button or Mod-Enter.
import { useCallback, useEffect, useImperativeHandle, useMemo, useRef, useState, type CSSProperties, type Ref } from "react";
import { registerFlushHandler } from "../../frame/platform";
import { useOptionalAuth } from "../../frame/session";
import { reportError, toast, useT } from "../../kit";
import { useShortcutBindings, type BindingMap } from "../../shortcuts";
import { removeMarkerLinesOf, type Attachment, type Memo, type TemplateRef, type Visibility } from "../content";
import { isLocalFirst, isOfflineLocalFirst } from "../local";
import { useCreateMemo, useUpdateMemo } from "../queries";
import { withFileMarkers, withVoiceMarkers } from "./attachment-markers";
import { attachmentRoad } from "./attachment-road";
import { useMarkerRelink } from "./use-marker-relink";
import { composerPopups } from "./composer-popups";
import { composerFileKeeper } from "./composer-file-keeper";
import { composerTools } from "./composer-tools";
import { useComposerSources } from "./composer-sources";
import { draftStore, type Draft } from "./draft-store";
import type { EditorHandle } from "./handle";
import { LivePreviewEditor } from "./LivePreviewEditor";
import { filterMemoLinks, filterTags, memoLinkText, tagText, type MemoLinkItem } from "./memo-suggestions";
import { PendingAttachmentList } from "./PendingAttachmentList";
import { StaleDraftNotice } from "./StaleDraftNotice";
import { pendingAttachment, type LocalFileOptions, type PendingAttachment } from "./pending-attachments";
import { SuggestionPopup } from "./SuggestionPopup";
import { useSuggestions } from "./use-suggestions";
import type { VoiceAnchors } from "./voice-editor-slot";

export interface ComposerHandle extends EditorHandle {
  /** Adds a file (a recording, for instance) to the pending attachments. */
  addLocalFile(file: File, options?: LocalFileOptions): void;
}

/**
 * What a save handler may answer: files it did not take stay pending in the composer; for an edited
 * memo that took files, their records and the text saved with their markers.
 */
export type SaveResult = void | { keepAttachments: true } | { added: Attachment[]; content: string };
export type SaveHandler = (content: string, attachments: PendingAttachment[]) => Promise<SaveResult>;

export interface MemoComposerProps {
  /**
   * The memo to edit; none writes a new memo. With its attachments the composer lists them, and a save
   * keeps exactly those the user did not remove (and the new files).
   */
  memo?: Pick<Memo, "name" | "content" | "attachments">;
  /** The parent memo of a comment. */
  parent?: string;
  /** The composer's place ("home-memo-editor", "quick-memo", ...): its draft is kept under it. */
  cacheKey?: string;
  /** Changing it gives a fresh composer. */
  sessionKey?: string | number;
  /** Text for a new memo when no draft exists. */
  initialContent?: string;
  /** Where the caret starts when the composer opens on `initialContent`. */
  initialCaret?: number;
  /** The template a new memo is made from. */
  template?: TemplateRef;
  placeholder?: string;
  autoFocus?: boolean;
  /** Starts dictating once when the composer is first drawn. */
  autoStartVoiceEdit?: boolean;
  fullHeight?: boolean;
  /** The edited voice memo's recording: the editor anchors its paragraphs to it. */
  voiceAnchors?: VoiceAnchors | null;
  /** "doc" puts the tool row above the text. */
  toolbar?: "default" | "doc";
  fontSize?: number;
  /** Tags and memo links to suggest; by default the user's own. */
  tags?: string[];
  memoLinks?: MemoLinkItem[];
  /** Saves the text; by default the memo is created or its content updated. */
  onSave?: SaveHandler;
  /** After a successful save. */
  onSaved?: (content: string) => void;
  /** Shows a cancel button; cancelling an edit drops its draft. */
  onCancel?: () => void;
  composerRef?: Ref<ComposerHandle>;
}

const VISIBILITIES: ReadonlySet<string> = new Set(["PRIVATE", "PROTECTED", "PUBLIC"]);
const toVisibility = (value: string | undefined): Visibility => (value && VISIBILITIES.has(value) ? (value as Visibility) : "PRIVATE");

type EditedMemo = MemoComposerProps["memo"];

const namesOf = (list: readonly Attachment[] | undefined) => (list ?? []).map((a) => a.name ?? "").filter((n) => n !== "");

/**
 * Creates the memo or writes its content through the memo mutations, with the files through the
 * attachment pipeline: uploaded online; offline (and, for an edited memo, when the upload fails inside
 * the shell) kept in the mirror for the sync to upload. Without a pipeline the files stay pending.
 */
function useDefaultSave(
  memo: EditedMemo,
  parent: string | undefined,
  template: TemplateRef | undefined,
  onProgress: (id: string, share: number) => void,
  keptAttachments: () => readonly Attachment[],
): SaveHandler {
  const create = useCreateMemo();
  const update = useUpdateMemo();
  const auth = useOptionalAuth();
  const visibility = toVisibility(auth?.userGeneralSetting?.memoVisibility);
  return useCallback<SaveHandler>(
    async (content, files) => {
      const road = attachmentRoad();
      const name = memo?.name;
      const placement = { ...(parent ? { parent } : {}), ...(template ? { template } : {}) };
      const types = files.map((item) => item.file.type);
      const kept = memo?.attachments ? keptAttachments() : undefined;
      const removed = kept !== undefined && kept.length < (memo?.attachments?.length ?? 0);
      const saveContent = (text: string) => update.mutateAsync({ update: { name, content: text }, updateMask: ["content"] });
      // A local save of an edited memo: its rows follow what it keeps.
      const reconcile = async (added: readonly Attachment[]) => {
        if (road && name && kept && isLocalFirst()) await road.reconcile(name, [...namesOf(kept), ...namesOf(added)]);
      };
      // The files kept in the mirror under local names, which the sync later turns into service names.
      const stageEdit = async () => {
        const staged = road && name ? await road.stageFiles(name, files) : [];
        const marked = withFileMarkers(content, types, staged);
        await saveContent(marked);
        await reconcile(staged);
        return { added: staged, content: marked };
      };
      if (!road || files.length === 0) {
        if (name && removed && !isLocalFirst())
          await update.mutateAsync({ update: { name, content, attachments: [...kept] }, updateMask: ["content", "attachments"] });
        else if (name) {
          await saveContent(content);
          await reconcile([]);
        } else await create.mutateAsync({ content, visibility, ...placement });
        return files.length > 0 ? { keepAttachments: true } : undefined;
      }
      if (isOfflineLocalFirst()) {
        if (name) return stageEdit();
        const created = await create.mutateAsync({ content, visibility, ...placement });
        const createdName = created.name ?? "";
        const marked = withFileMarkers(content, types, await road.stageFiles(createdName, files));
        if (marked !== content) await update.mutateAsync({ update: { name: createdName, content: marked }, updateMask: ["content"] });
        return;
      }
      let records: Attachment[];
      try {
        records = await road.uploadFiles(files, (index, share) => onProgress(files[index]?.id ?? "", share));
      } catch (error) {
        if (!name || !isLocalFirst()) throw error;
        console.warn("[attachment] 上传失败，先存本地待同步", error);
        return stageEdit();
      }
      const marked = withFileMarkers(content, types, records);
      if (name) {
        await update.mutateAsync({
          update: { name, content: marked, attachments: [...(kept ?? memo?.attachments ?? []), ...records] },
          updateMask: ["content", "attachments"],
        });
        return { added: records, content: marked };
      }
      await create.mutateAsync({ content: marked, visibility, attachments: records, ...placement });
    },
    [memo?.name, memo?.attachments, parent, template, visibility, create, update, onProgress, keptAttachments],
  );
}

/** Reads the signed-in user's key bindings (only rendered inside the session's provider). */
function BindingsReader({ onChange }: { onChange: (bindings: BindingMap) => void }) {
  const { bindings } = useShortcutBindings();
  useEffect(() => onChange(bindings), [bindings, onChange]);
  return null;
}

/** The memo's text when a restored draft of its edit was written against an older one, else none. */
function newerThanDraft(draft: Draft | undefined, memo: MemoComposerProps["memo"]): string | undefined {
  if (!memo || draft?.baseContent === undefined) return undefined;
  if (draft.baseContent === memo.content || draft.content === memo.content) return undefined;
  return memo.content;
}

/**
 * Brings back the files kept under the draft key when the composer opens, and keeps its files there
 * after each change (not on the first run, which would drop them before they came back).
 */
function useKeptFiles(
  draftKey: string,
  attachments: PendingAttachment[],
  setAttachments: (change: (list: PendingAttachment[]) => PendingAttachment[]) => void,
) {
  useEffect(() => {
    let live = true;
    void composerFileKeeper()
      ?.load(draftKey)
      .then((kept) => {
        if (live && kept.length > 0)
          setAttachments((list) => [...kept.map(({ file, ...options }) => pendingAttachment(file, options)), ...list]);
      });
    return () => {
      live = false;
    };
  }, [draftKey, setAttachments]);
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    composerFileKeeper()?.keep(
      draftKey,
      attachments.map(({ file, voiceTranscript, pendingTranscript }) => ({ file, voiceTranscript, pendingTranscript })),
    );
  }, [draftKey, attachments]);
}

/** A new session key or another draft key (another user, memo or place) gives a fresh composer. */
export function MemoComposer(props: MemoComposerProps) {
  const user = useOptionalAuth()?.currentUser?.name;
  const draftKey = draftStore.key(user, props.parent ?? props.cacheKey, props.memo?.name);
  return <ComposerBody key={`${props.sessionKey ?? ""}#${draftKey}`} {...props} user={user} draftKey={draftKey} />;
}

function ComposerBody(props: MemoComposerProps & { user: string | undefined; draftKey: string }) {
  const t = useT();
  const { memo, parent, user, draftKey } = props;
  const editing = memo !== undefined;
  const base = useRef(memo?.content ?? "");
  const [restored] = useState(() => draftStore.load(draftKey));
  const [initial] = useState(() => {
    const text = restored?.content ?? memo?.content ?? props.initialContent ?? "";
    return memo?.name && !parent ? withVoiceMarkers(memo.name, text, memo.attachments ?? []) : text;
  });
  // A draft older than the memo's text: both stay, the draft keeps its own base until the user saves
  // or takes the newer text, and a quit does not save it over the newer text.
  const [newer, setNewer] = useState(() => newerThanDraft(restored, memo));
  const draftBase = useRef(newer === undefined ? undefined : restored?.baseContent);
  const [content, setContent] = useState(initial);
  const [attachments, setAttachments] = useState<PendingAttachment[]>([]);
  const [saving, setSaving] = useState(false);
  const [bindings, setBindings] = useState<BindingMap | undefined>(undefined);
  const signedIn = useOptionalAuth() !== undefined;
  const editor = useRef<EditorHandle>(null);
  const frame = useRef<HTMLDivElement>(null);
  const [progress, setProgress] = useState<ReadonlyMap<string, number>>(new Map());
  const onProgress = useCallback((id: string, share: number) => setProgress((now) => new Map(now).set(id, share)), []);
  const [kept, setKept] = useState<Attachment[]>(() => memo?.attachments ?? []);
  const keptNow = useRef(kept);
  keptNow.current = kept;
  const keptAttachments = useCallback(() => keptNow.current, []);
  const defaultSave = useDefaultSave(memo, parent, props.template, onProgress, keptAttachments);
  const [focused, setFocused] = useState(false);
  const sources = useComposerSources(user, { tags: props.tags, memoLinks: props.memoLinks }, focused);

  const addFiles = useCallback((files: File[]) => {
    setAttachments((list) => [...list, ...files.map((file) => pendingAttachment(file))]);
  }, []);

  const onChange = useCallback(
    (text: string) => {
      setContent(text);
      draftStore.save(draftKey, text, editing ? { blankExisting: true, baseContent: draftBase.current ?? base.current } : {});
    },
    [draftKey, editing],
  );

  // A composer that opens on its initial text puts the caret where it was asked to.
  const opensOnInitial = initial === props.initialContent;
  const { initialCaret } = props;
  useEffect(() => {
    if (opensOnInitial && initialCaret !== undefined) editor.current?.setCursorPosition(initialCaret);
  }, [opensOnInitial, initialCaret]);

  const state = useRef({ content, attachments, saving });
  state.current = { content, attachments, saving };
  // The editor's own text: the page may not have drawn the last keys yet when Save or a quit comes.
  const currentText = useCallback(() => editor.current?.getContent() ?? state.current.content, []);

  const { onSave, onSaved } = props;
  const save = useCallback(async () => {
    const { attachments: files, saving: busy } = state.current;
    const text = currentText();
    if (busy || (text.trim() === "" && files.length === 0)) return;
    setSaving(true);
    const version = draftStore.version(draftKey);
    try {
      const result = await (onSave ?? defaultSave)(text, files);
      const held = !!result && "keepAttachments" in result;
      const taken = result && "added" in result ? result : undefined;
      if (draftStore.clearIfUnchanged(draftKey, version) && !held) composerFileKeeper()?.cancel(draftKey);
      if (!held) setAttachments((list) => list.filter((item) => !files.includes(item)));
      draftBase.current = undefined;
      setNewer(undefined);
      const saved = taken?.content ?? text;
      if (editing) {
        base.current = saved;
        if (taken) setKept((list) => [...list, ...taken.added]);
        if (saved !== text) editor.current?.setContent(saved);
      } else editor.current?.setContent("");
      onSaved?.(saved);
    } catch (error) {
      reportError(error, toast.error, { context: "Save memo" });
    } finally {
      setSaving(false);
      setProgress(new Map());
    }
  }, [draftKey, editing, onSave, onSaved, defaultSave, currentText]);

  useMarkerRelink(memo?.name, editor, frame, base);

  // While a memo is edited, a quit saves it.
  useEffect(() => {
    if (!editing) return;
    return registerFlushHandler(() => (currentText() !== base.current && draftBase.current === undefined ? save() : undefined));
  }, [editing, save, currentText]);

  useKeptFiles(draftKey, attachments, setAttachments);

  const addLocalFile = useCallback(
    (file: File, options?: LocalFileOptions) => setAttachments((list) => [...list, pendingAttachment(file, options)]),
    [],
  );
  const toolEditor = useMemo(
    () => ({
      getContent: () => editor.current?.getContent() ?? "",
      setContent: (text: string) => editor.current?.setContent(text),
      showInlineDiff: (diffs: Parameters<EditorHandle["showInlineDiff"]>[0]) => editor.current?.showInlineDiff(diffs),
      scrollToRange: (from: number, to: number) => editor.current?.scrollToRange(from, to),
      isFocused: () => editor.current?.isFocused() ?? false,
      getSelectionRange: () => editor.current?.getSelectionRange() ?? { start: 0, end: 0 },
      setCursorPosition: (offset: number) => editor.current?.setCursorPosition(offset),
    }),
    [],
  );
  useImperativeHandle(props.composerRef, () => ({ ...editor.current!, addLocalFile }), [addLocalFile]);

  const editorActions = editor;
  const tagPopup = useSuggestions({
    editorRef: editor,
    viewRef: frame,
    editorActions,
    triggerChar: "#",
    items: sources.tags,
    filterItems: filterTags,
    onAutocomplete: (tag, text, start, actions) => actions.current?.replaceRange(start, start + text.length, tagText(tag)),
  });
  const linkPopup = useSuggestions({
    editorRef: editor,
    viewRef: frame,
    editorActions,
    triggerChar: "[[",
    items: sources.memoLinks,
    filterItems: filterMemoLinks,
    onAutocomplete: (item, text, start, actions) => actions.current?.replaceRange(start, start + text.length, memoLinkText(item)),
  });

  // A kept attachment leaves the memo with its marker lines; a pending file only leaves the composer.
  const removeAttachment = (id: string) => {
    if (!kept.some((a) => a.name === id)) {
      setAttachments((list) => list.filter((item) => item.id !== id));
      return;
    }
    setKept((list) => list.filter((a) => a.name !== id));
    const text = editor.current?.getContent() ?? content;
    const left = removeMarkerLinesOf(text, id);
    if (left !== text) editor.current?.setContent(left);
  };

  const takeNewer = () => {
    draftBase.current = undefined;
    setNewer(undefined);
    editor.current?.setContent(base.current);
  };

  // Cancelling an edit drops its changes; a new memo's draft is kept for the next time.
  const cancel = () => {
    if (editing) draftStore.clear(draftKey);
    props.onCancel?.();
  };

  const fileInput = useRef<HTMLInputElement>(null);
  const empty = content.trim() === "" && attachments.length === 0;
  const tools = (
    <div className="memo-composer-tools">
      <button type="button" className="memo-composer-attach" onClick={() => fileInput.current?.click()} disabled={saving}>
        {t("composer.attach")}
      </button>
      <input
        ref={fileInput}
        type="file"
        multiple
        hidden
        onChange={(event) => {
          addFiles(Array.from(event.target.files ?? []));
          event.target.value = "";
        }}
      />
      <span className="memo-composer-spacer" />
      {composerTools().map((Tool, n) => (
        <Tool
          key={n}
          editor={toolEditor}
          addLocalFile={addLocalFile}
          saving={saving}
          autoStartVoiceEdit={props.autoStartVoiceEdit ?? false}
          memoName={memo?.name}
          noteKey={draftKey}
        />
      ))}
      {props.onCancel && (
        <button type="button" onClick={cancel} disabled={saving}>
          {t("composer.cancel")}
        </button>
      )}
      <button type="button" className="memo-composer-save" onClick={() => void save()} disabled={saving || empty}>
        {saving ? t("composer.saving") : t("composer.save")}
      </button>
    </div>
  );

  return (
    <div
      ref={frame}
      className={`memo-composer${props.fullHeight ? " is-full-height" : ""}${props.toolbar === "doc" ? " is-doc" : ""}`}
      data-testid="memo-composer"
      onFocus={focused ? undefined : () => setFocused(true)}
    >
      {signedIn && <BindingsReader onChange={setBindings} />}
      {props.toolbar === "doc" && tools}
      {newer !== undefined && <StaleDraftNotice newer={newer} onUseNewer={takeNewer} />}
      <LivePreviewEditor
        initialContent={initial}
        handleRef={editor}
        placeholder={props.placeholder ?? t("composer.placeholder")}
        autoFocus={props.autoFocus}
        memoName={memo?.name}
        onChange={onChange}
        bindings={bindings}
        onSave={() => void save()}
        onFiles={addFiles}
        voiceAnchors={props.voiceAnchors}
        style={props.fontSize ? ({ "--memo-font-size": `${props.fontSize}px` } as CSSProperties) : undefined}
      />
      <PendingAttachmentList
        items={[
          ...kept.map((a) => ({ id: a.name ?? "", name: a.filename || (a.name ?? ""), size: Number(a.size ?? 0) })),
          ...attachments.map((item) => ({ id: item.id, name: item.file.name, size: item.file.size })),
        ]}
        progress={progress}
        onRemove={removeAttachment}
        disabled={saving}
      />
      {props.toolbar !== "doc" && tools}
      <SuggestionPopup suggestions={tagPopup} label={t("composer.tag-suggestions")} itemKey={(tag) => tag} render={(tag) => `#${tag}`} />
      <SuggestionPopup
        suggestions={linkPopup}
        label={t("composer.memo-suggestions")}
        itemKey={(item) => item.uid}
        render={(item) => item.title}
      />
      {composerPopups().map((Popup, n) => (
        <Popup key={n} editorRef={editor} viewRef={frame} editorActions={editorActions} />
      ))}
    </div>
  );
}
