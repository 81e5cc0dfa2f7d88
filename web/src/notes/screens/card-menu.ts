// The memo card's menu slot: entries other parts of the interface add to every card's actions menu
// (opening the memo in a window of its own among them), so the card imports none of them.
import type { MenuItem } from "../../kit";
import type { Memo } from "../content";

/** Answers the entry for `memo`, or none where it does not apply. */
export type CardMenuEntry = (memo: Memo, t: (key: string) => string) => MenuItem | undefined;

const entries = new Set<CardMenuEntry>();

/** Adds `entry` to every card's menu; answers the function that takes it out again. */
export function registerCardMenuEntry(entry: CardMenuEntry): () => void {
  entries.add(entry);
  return () => void entries.delete(entry);
}

/** The registered entries that apply to `memo`, in the order they were added. */
export function cardMenuItems(memo: Memo, t: (key: string) => string): MenuItem[] {
  return [...entries].flatMap((entry) => entry(memo, t) ?? []);
}
