// The memo content renderer: memo Markdown drawn as in memo cards, from the sanitised tree of the
// pipeline. Memo links, tags and attachment markers become components; diagram blocks are drawn by mermaid.
import "./render.css";
import type { Element, ElementContent } from "hast";
import { toJsxRuntime, type Components } from "hast-util-to-jsx-runtime";
import { useMemo, useState, type ReactNode } from "react";
import { Fragment, jsx, jsxs } from "react/jsx-runtime";
import { LINK_SCOPE_ATTRIBUTE } from "../../kit";
import { memoNamePrefix, type Attachment } from "../content";
import { MediaMarker } from "./MediaMarker";
import { MemoContentContext, useMemoContentActions, type MemoContentActions } from "./memo-content-context";
import { MermaidDiagram } from "./MermaidDiagram";
import { useLoadedSteps } from "./lazy-steps";
import { DIAGRAM_LANGUAGES, memoTree } from "./pipeline";
import { PreviewImageDialog } from "./PreviewImageDialog";

export interface MemoContentProps {
  content: string;
  /** The memo's attachments: the records its markers name. */
  attachments?: readonly Attachment[];
  /** A memo link was clicked (memo name, anchor or ""); without it the link navigates to the memo's page. */
  onOpenMemo?(name: string, anchor: string): void;
  onTagClick?(tag: string): void;
  /** Pictures at their full size rather than the preview size (a printed sheet). */
  fullPictures?: boolean;
  className?: string;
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

function MemoLink({
  "data-uid": uid = "",
  "data-anchor": anchor = "",
  children,
}: {
  "data-uid"?: string;
  "data-anchor"?: string;
  children?: ReactNode;
}) {
  const { onOpenMemo } = useMemoContentActions();
  const name = memoNamePrefix + uid;
  return (
    <a
      className="memo-link"
      href={`/${name}`}
      data-memo-link={uid}
      onClick={(e) => {
        if (!onOpenMemo) return;
        e.preventDefault();
        onOpenMemo(name, anchor);
      }}
    >
      {children}
    </a>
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
  "memo-tag": MemoTag,
  "memo-media": MediaMarker,
  pre: ({ node, children, ...rest }: { node?: Element; children?: ReactNode }) => {
    const source = diagramSource(node);
    return source === undefined ? <pre {...rest}>{children}</pre> : <MermaidDiagram source={source} />;
  },
  a: ({ node: _node, ...props }: { node?: Element; href?: string; children?: ReactNode }) =>
    /^https?:/i.test(props.href ?? "") ? <a {...props} target="_blank" rel="noopener noreferrer" /> : <a {...props} />,
} as unknown as Partial<Components>;

export function MemoContent({ content, attachments = [], onOpenMemo, onTagClick, fullPictures, className }: MemoContentProps) {
  const [preview, setPreview] = useState<string | undefined>();
  const steps = useLoadedSteps();
  const rendered = useMemo(
    () => toJsxRuntime(memoTree(content), { Fragment, jsx, jsxs, components: memoComponents, passNode: true }),
    // eslint-disable-next-line react-hooks/exhaustive-deps -- drawn again when a step it may need has loaded
    [content, steps],
  );
  const actions = useMemo<MemoContentActions>(
    () => ({ attachments, onOpenMemo, onTagClick, onPreviewImage: setPreview, fullPictures }),
    [attachments, onOpenMemo, onTagClick, fullPictures],
  );
  return (
    <MemoContentContext.Provider value={actions}>
      <div className={["memo-content", className].filter(Boolean).join(" ")} {...{ [LINK_SCOPE_ATTRIBUTE]: "" }}>
        {rendered}
      </div>
      {preview && <PreviewImageDialog open onOpenChange={(open) => !open && setPreview(undefined)} items={[{ url: preview }]} />}
    </MemoContentContext.Provider>
  );
}
