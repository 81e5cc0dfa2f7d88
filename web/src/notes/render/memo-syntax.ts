// The memo format's own inline syntax on the Markdown tree: memo links and tags inside text, and the
// attachment markers (HTML comments) wherever the parser left raw HTML. Code is never touched: code spans
// and fenced code are nodes of their own. Each result becomes an element the renderer maps to a component.
import type { Html, Parent, PhrasingContent, Root, RootContent, Text } from "mdast";
import { SKIP, visit } from "unist-util-visit";
import {
  findAudioMarkers,
  findFileMarkers,
  findImageMarkers,
  findInlineTags,
  findVideoLinkMarkers,
  findVideoMarkers,
  findWikiLinks,
} from "../content";

/** A node of the tree that becomes the element `hName` with `hProperties`. */
function element(hName: string, hProperties: Record<string, string | number>, children: PhrasingContent[] = []): PhrasingContent {
  // A phrasing node the Markdown-to-HTML step turns into the named element.
  return { type: "emphasis", children, data: { hName, hProperties } } as PhrasingContent;
}

interface Piece {
  index: number;
  length: number;
  node: PhrasingContent;
}

function textPieces(value: string): Piece[] {
  const links: Piece[] = findWikiLinks(value).map((l) => ({
    index: l.index,
    length: l.raw.length,
    node: element("memo-link", { dataUid: l.uid, dataAnchor: l.anchor, dataAlias: l.alias }, [{ type: "text", value: l.alias || l.uid }]),
  }));
  const inLink = (at: number) => links.some((l) => at >= l.index && at < l.index + l.length);
  const tags: Piece[] = findInlineTags(value)
    .filter((t) => !inLink(t.index))
    .map((t) => ({
      index: t.index,
      length: t.length,
      node: element("memo-tag", { dataTag: t.tag }, [{ type: "text", value: `#${t.tag}` }]),
    }));
  return [...links, ...tags].sort((a, b) => a.index - b.index);
}

function markerPieces(value: string): Piece[] {
  const media = (kind: string, props: Record<string, string | number | undefined>): PhrasingContent =>
    element(
      "memo-media",
      Object.fromEntries(Object.entries({ dataKind: kind, ...props }).filter(([, v]) => v !== undefined)) as Record<string, string>,
    );
  return [
    ...findImageMarkers(value).map((m) => ({
      index: m.index,
      length: m.raw.length,
      node: media("image", { dataName: m.name, dataWidth: m.width }),
    })),
    ...findAudioMarkers(value).map((m) => ({ index: m.index, length: m.raw.length, node: media("audio", { dataName: m.name }) })),
    ...findVideoMarkers(value).map((m) => ({
      index: m.index,
      length: m.raw.length,
      node: media("video", { dataName: m.name, dataPoster: m.posterName, dataDuration: m.durationSeconds }),
    })),
    ...findVideoLinkMarkers(value).map((m) => ({
      index: m.index,
      length: m.raw.length,
      node: media("video-link", { dataName: m.posterName, dataHref: m.href }),
    })),
    ...findFileMarkers(value).map((m) => ({ index: m.index, length: m.raw.length, node: media("file", { dataName: m.name }) })),
  ].sort((a, b) => a.index - b.index);
}

/** The value cut around its pieces; the rest becomes nodes made by `rest`. */
function splice(value: string, pieces: Piece[], rest: (text: string) => PhrasingContent): PhrasingContent[] {
  const out: PhrasingContent[] = [];
  let at = 0;
  for (const p of pieces) {
    if (p.index < at) continue;
    if (p.index > at) out.push(rest(value.slice(at, p.index)));
    out.push(p.node);
    at = p.index + p.length;
  }
  if (at < value.length) out.push(rest(value.slice(at)));
  return out;
}

const NO_INLINE_SYNTAX = new Set(["link", "linkReference", "inlineCode", "code", "inlineMath", "math"]);

/** The unified plugin. */
export function remarkMemoSyntax() {
  return (tree: Root) => {
    visit(tree, (node, index, parent: Parent | undefined) => {
      if (NO_INLINE_SYNTAX.has(node.type)) return SKIP;
      if (!parent || index === undefined) return;
      if (node.type === "text") {
        const value = (node as Text).value;
        const pieces = textPieces(value);
        if (pieces.length === 0) return;
        const nodes = splice(value, pieces, (text) => ({ type: "text", value: text }));
        parent.children.splice(index, 1, ...(nodes as RootContent[]));
        return [SKIP, index + nodes.length];
      }
      if (node.type === "html") {
        const value = (node as Html).value;
        const pieces = markerPieces(value);
        if (pieces.length === 0) return;
        const nodes = splice(value, pieces, (text) => ({ type: "html", value: text }));
        const replacement =
          parent.type === "root" || parent.type === "blockquote" || parent.type === "listItem"
            ? [
                {
                  type: "paragraph",
                  children: nodes,
                  data: { hName: "div", hProperties: { className: ["memo-media-row"] } },
                } as RootContent,
              ]
            : (nodes as RootContent[]);
        parent.children.splice(index, 1, ...replacement);
        return [SKIP, index + replacement.length];
      }
    });
  };
}
