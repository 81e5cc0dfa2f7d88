// The memo content renderer: memo Markdown drawn as in memo cards, from the sanitised tree of the
// pipeline. Memo links, tags and attachment markers become components; diagram blocks are drawn by
// mermaid; task boxes tick their task where the card offers it.
import "./render.css";
import type { Element, ElementContent, Root } from "hast";
import { toJsxRuntime, type Components } from "hast-util-to-jsx-runtime";
import { QueryClient, QueryClientContext, useQuery } from "@tanstack/react-query";
import { useContext, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { Fragment, jsx, jsxs } from "react/jsx-runtime";
import { LINK_SCOPE_ATTRIBUTE } from "../../kit";
import { blockTextForAnchor, longMemoLinkLabel, memoNamePrefix, type Attachment } from "../content";
import { memoDetailQueryOptions } from "../queries";
import { awaitAnchor, followAnchorInPlace, MEMO_NAME_ATTRIBUTE, takePendingAnchor } from "./anchor-scroll";
import { MediaMarker } from "./MediaMarker";
import { MemoContentContext, useMemoContentActions, type MemoContentActions } from "./memo-content-context";
import { MermaidDiagram } from "./MermaidDiagram";
import { useLoadedSteps } from "./lazy-steps";
import { DIAGRAM_LANGUAGES, memoTree } from "./pipeline";
import { PreviewImageDialog } from "./PreviewImageDialog";

export interface MemoContentProps {
  content: string;
  /** The memo's name: its links to its own blocks move in place, and a link that opened it reaches its block. */
  memoName?: string;
  /** The memo's attachments: the records its markers name. */
  attachments?: readonly Attachment[];
  /** A memo link was clicked (memo name, anchor or ""); without it the link navigates to the memo's page. */
  onOpenMemo?(name: string, anchor: string): void;
  onTagClick?(tag: string): void;
  /** Pictures at their full size rather than the preview size (a printed sheet). */
  fullPictures?: boolean;
  /** A task box was ticked or unticked (task index in document order); without it the boxes cannot be ticked. */
  onToggleTask?(taskIndex: number, checked: boolean): void;
  className?: string;
  /** Drawn inside another memo's embed: its own embeds show as links. */
  embedded?: boolean;
}

/** The task boxes of a tree (the check box leading a task list item), numbered in document order. */
function taskBoxes(tree: Root): WeakMap<Element, number> {
  const boxes = new WeakMap<Element, number>();
  let next = 0;
  const walk = (node: Root | Element) => {
    for (const child of node.children) {
      if (child.type !== "element") continue;
      if (isTaskItem(child)) {
        const box = leadingBox(child) ?? leadingBox(firstElement(child));
        if (box) boxes.set(box, next++);
      }
      walk(child);
    }
  };
  walk(tree);
  return boxes;
}

const firstElement = (node: Element): Element | undefined => node.children.find((c): c is Element => c.type === "element");

/** The check box an item starts with (in a loose list it starts the item's first paragraph). */
const leadingBox = (node: Element | undefined): Element | undefined => {
  const first = node && firstElement(node);
  return first?.tagName === "input" ? first : undefined;
};

function isTaskItem(node: Element): boolean {
  const classes = node.properties.className;
  return node.tagName === "li" && Array.isArray(classes) && classes.includes("task-list-item");
}

/** A task box: ticked through `onToggleTask` where the card offers it, else drawn as the Markdown gives it. */
function TaskBox({ node, ...props }: { node?: Element; checked?: boolean; type?: string; disabled?: boolean }) {
  const { onToggleTask, taskIndexOf } = useMemoContentActions();
  const index = node && taskIndexOf?.(node);
  if (!onToggleTask || index === undefined) return <input {...props} />;
  const checked = Boolean(props.checked);
  return (
    <input
      type="checkbox"
      className="memo-task-box"
      checked={checked}
      onClick={(e) => e.stopPropagation()}
      onChange={() => onToggleTask(index, !checked)}
    />
  );
}

function textOf(node: ElementContent): string {
  if (node.type === "text") return node.value;
  return node.type === "element" ? node.children.map(textOf).join("") : "";
}

function diagramSource(pre: Element | undefined): string | undefined {
  const code = pre?.children.find((c): c is Element => c.type === "element" && c.tagName === "code");
  const classes = code?.properties.className;
  const isDiagram = Array.isArray(classes) && DIAGRAM_LANGUAGES.some((lang) => classes.includes(`language-${lang}`));
  return code && isDiagram ? textOf(code) : undefined;
}

// Stands in for the page's query cache where a memo is drawn outside it (nothing is fetched then).
const NO_CACHE = new QueryClient();

/** The linked memo, read where the page has a query cache and `wanted` holds. */
function useLinkedMemo(name: string, wanted: boolean) {
  const client = useContext(QueryClientContext);
  return useQuery({ ...memoDetailQueryOptions(name), enabled: wanted && client !== undefined }, client ?? NO_CACHE).data;
}

/** The label of a link without an alias, from the linked memo's text: its first plain line (of the anchored block). */
function useLinkLabel(name: string, alias: string, anchor: string): string | undefined {
  const content = useLinkedMemo(name, alias === "")?.content;
  return alias === "" && content ? longMemoLinkLabel({ alias, anchor }, content) || undefined : undefined;
}

function MemoLink({
  "data-uid": uid = "",
  "data-anchor": anchor = "",
  "data-alias": alias = "",
  children,
}: {
  "data-uid"?: string;
  "data-anchor"?: string;
  "data-alias"?: string;
  children?: ReactNode;
}) {
  const { onOpenMemo } = useMemoContentActions();
  const name = memoNamePrefix + uid;
  const label = useLinkLabel(name, alias, anchor);
  return (
    <a
      className="memo-link"
      href={`/${name}`}
      data-memo-link={uid}
      onClick={(e) => {
        if (followAnchorInPlace(e.currentTarget, name, anchor)) return e.preventDefault();
        awaitAnchor(e.currentTarget, name, anchor);
        if (!onOpenMemo) return;
        e.preventDefault();
        onOpenMemo(name, anchor);
      }}
    >
      {label ?? children}
    </a>
  );
}

/**
 * An embedded memo, or its anchored block, drawn in place. One level deep: inside an embed, an embed is
 * its link (so a memo that embeds itself ends there), as it is while the memo is missing or loading.
 */
function MemoEmbed({
  "data-uid": uid = "",
  "data-anchor": anchor = "",
  children,
}: {
  "data-uid"?: string;
  "data-anchor"?: string;
  children?: ReactNode;
}) {
  const { onOpenMemo, embedded } = useMemoContentActions();
  const name = memoNamePrefix + uid;
  const target = useLinkedMemo(name, !embedded);
  const content = target?.content;
  const shown = embedded || content === undefined ? undefined : anchor ? blockTextForAnchor(content, anchor) : content;
  if (shown === undefined) return <p>{children}</p>;
  return (
    <section className="memo-embed" data-memo-embed={uid}>
      <MemoContent content={shown} attachments={target?.attachments} onOpenMemo={onOpenMemo} embedded />
    </section>
  );
}

function MemoTag({ "data-tag": tag = "", children }: { "data-tag"?: string; children?: ReactNode }) {
  const { onTagClick } = useMemoContentActions();
  return onTagClick ? (
    <button type="button" className="memo-tag" data-tag={tag} onClick={() => onTagClick(tag)}>
      {children}
    </button>
  ) : (
    <span className="memo-tag" data-tag={tag}>
      {children}
    </span>
  );
}

/** The components the sanitised tree's memo elements and links are drawn with. */
export const memoComponents = {
  "memo-link": MemoLink,
  "memo-embed": MemoEmbed,
  "memo-tag": MemoTag,
  "memo-media": MediaMarker,
  pre: ({ node, children, ...rest }: { node?: Element; children?: ReactNode }) => {
    const source = diagramSource(node);
    return source === undefined ? <pre {...rest}>{children}</pre> : <MermaidDiagram source={source} />;
  },
  input: TaskBox,
  a: ({ node: _node, ...props }: { node?: Element; href?: string; children?: ReactNode }) =>
    /^https?:/i.test(props.href ?? "") ? <a {...props} target="_blank" rel="noopener noreferrer" /> : <a {...props} />,
} as unknown as Partial<Components>;

export function MemoContent({
  content,
  memoName,
  attachments = [],
  onOpenMemo,
  onTagClick,
  fullPictures,
  onToggleTask,
  className,
  embedded,
}: MemoContentProps) {
  const [preview, setPreview] = useState<Attachment | undefined>();
  const box = useRef<HTMLDivElement>(null);
  const steps = useLoadedSteps();
  const { rendered, boxes } = useMemo(
    () => {
      const tree = memoTree(content);
      return { rendered: toJsxRuntime(tree, { Fragment, jsx, jsxs, components: memoComponents, passNode: true }), boxes: taskBoxes(tree) };
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps -- drawn again when a step it may need has loaded
    [content, steps],
  );
  const actions = useMemo<MemoContentActions>(
    () => ({
      attachments,
      onOpenMemo,
      onTagClick,
      onPreviewImage: setPreview,
      fullPictures,
      onToggleTask,
      taskIndexOf: (box: Element) => boxes.get(box),
      embedded,
    }),
    [attachments, onOpenMemo, onTagClick, fullPictures, onToggleTask, boxes, embedded],
  );
  useLayoutEffect(() => {
    if (memoName && box.current) takePendingAnchor(box.current, memoName);
  }, [memoName, rendered]);
  return (
    <MemoContentContext.Provider value={actions}>
      <div
        ref={box}
        className={["memo-content", className].filter(Boolean).join(" ")}
        {...{ [LINK_SCOPE_ATTRIBUTE]: "", [MEMO_NAME_ATTRIBUTE]: memoName }}
      >
        {rendered}
      </div>
      {preview && <PreviewImageDialog open onOpenChange={(open) => !open && setPreview(undefined)} items={[{ attachment: preview }]} />}
    </MemoContentContext.Provider>
  );
}
