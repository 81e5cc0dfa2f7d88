// The slot in a memo card's header, before its more menu, that other areas fill (the voice AI
// actions of a memo with a recording); each registered piece shows nothing for rarid it does not handle.
import type { ComponentType } from "react";
import type { Memo } from "../content";
import { createScreenRegistry } from "./screen-registry";

export type CardHeaderAction = ComponentType<{ memo: Memo }>;

const actions = createScreenRegistry<CardHeaderAction>();

export function registerCardHeaderAction(action: CardHeaderAction): void {
  actions.change((list) => (list.includes(action) ? list : [...list, action]));
}

export function CardHeaderActions({ memo }: { memo: Memo }) {
  const registered = actions.useItems();
  return (
    <>
      {registered.map((Action, i) => (
        <Action key={i} memo={memo} />
      ))}
    </>
  );
}
