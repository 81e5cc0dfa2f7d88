// A memo link with an anchor brings the anchored block into view: in place when the link stands in that
// memo's own content, else once the memo has been opened and drawn. Each content names its memo
// (`MEMO_NAME_ATTRIBUTE`); a block carries its anchor as its id, prefixed by the sanitiser.
import { LINK_SCOPE_ATTRIBUTE, moveToTarget } from "../../kit";

export const MEMO_NAME_ATTRIBUTE = "data-memo-name";

/** How long an opened memo may take to be drawn before its anchor is given up. */
const WAIT_MS = 5000;

let pending: { name: string; id: string; until: number } | undefined;

const quoted = (value: string) => `"${value.replace(/["\\]/g, "\\$&")}"`;

/** The id a block with this anchor (given with or without its "^") carries in the drawn content. */
export function anchorElementId(anchor: string): string {
  return `user-content-${anchor.startsWith("^") ? anchor.slice(1) : anchor}`;
}

function blockIn(root: ParentNode, id: string): HTMLElement | null {
  return root.querySelector<HTMLElement>(`[id=${quoted(id)}]`);
}

/** Moves to the anchored block when the link stands in that memo's content; answers whether it did. */
export function followAnchorInPlace(link: Element, name: string, anchor: string): boolean {
  const scope = link.closest(`[${LINK_SCOPE_ATTRIBUTE}]`);
  const target = anchor !== "" && scope?.getAttribute(MEMO_NAME_ATTRIBUTE) === name ? blockIn(scope, anchorElementId(anchor)) : null;
  if (target) moveToTarget(target);
  return target !== null;
}

/**
 * Remembers the anchor of a memo being opened: the next content of that memo drawn takes it
 * (`takePendingAnchor`). A memo already drawn elsewhere, outside the link's content, is moved to as well.
 */
export function awaitAnchor(link: Element, name: string, anchor: string): void {
  if (anchor === "") return;
  const id = anchorElementId(anchor);
  pending = { name, id, until: Date.now() + WAIT_MS };
  const source = link.closest(`[${LINK_SCOPE_ATTRIBUTE}]`);
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      if (pending?.id !== id || pending.name !== name) return;
      const shown = [...document.querySelectorAll(`[${MEMO_NAME_ATTRIBUTE}=${quoted(name)}]`)].filter((c) => c !== source);
      const target = shown.length > 0 ? blockIn(shown[shown.length - 1], id) : null;
      if (target) moveToTarget(target);
    }),
  );
}

/** Moves to the block a link asked for when this content, just drawn, is the memo it opened. */
export function takePendingAnchor(content: HTMLElement, name: string): void {
  if (!pending || pending.name !== name) return;
  const { id, until } = pending;
  if (Date.now() > until) {
    pending = undefined;
    return;
  }
  const target = blockIn(content, id);
  if (!target) return;
  pending = undefined;
  moveToTarget(target);
}
