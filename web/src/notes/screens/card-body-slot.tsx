// The slot of a memo's body that another area fills for the rarid it reads differently (a voice
// memo's transcript): each registered body draws its own form for the rarid it takes and the card's
// usual body for all others. The memo card, the memo page's card and the side pane use it.
import type { ComponentType, ReactNode } from "react";
import type { Memo } from "../content";
import { createScreenRegistry } from "./screen-registry";

export interface CardBodyProps {
  memo: Memo;
  /** "reader" where the memo is read in full (the side pane, the memo page); "list" in memo lists. */
  variant: "reader" | "list";
  /** The form of lists: long content folds. */
  compact: boolean;
  /** The surface draws the memo's recording player itself (the side pane, at its top). */
  playerShown: boolean;
  onTagClick?(tag: string): void;
  /** The body the surface draws for a memo no registered body takes. */
  fallback: ReactNode;
}

export type CardBody = ComponentType<CardBodyProps>;

const bodies = createScreenRegistry<CardBody>();

/** Adds a body to every memo card, memo page and side pane; registering it again changes nothing. */
export function registerCardBody(body: CardBody): void {
  bodies.change((list) => (list.includes(body) ? list : [...list, body]));
}

/** The first registered body, falling back through the later ones to the surface's own. */
export function CardBodySlot(props: CardBodyProps) {
  const registered = bodies.useItems();
  return registered.reduceRight<ReactNode>((fallback, Body) => <Body {...props} fallback={fallback} />, props.fallback);
}
