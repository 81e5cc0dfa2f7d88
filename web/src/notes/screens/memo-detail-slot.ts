// The slot of the memo page's body that another area fills for the rarid it reads differently (a
// voice memo's page): the first registered body that accepts the memo replaces its card.
import type { ComponentType } from "react";
import type { Memo } from "../content";
import { createScreenRegistry } from "./screen-registry";

export interface MemoDetailBody {
  accepts(memo: Memo): boolean;
  Body: ComponentType<{ memo: Memo; onEdit(): void }>;
}

const bodies = createScreenRegistry<MemoDetailBody>();

/** Adds a body for the memo page; registering it again changes nothing. */
export function registerMemoDetailBody(body: MemoDetailBody): void {
  bodies.change((list) => (list.includes(body) ? list : [...list, body]));
}

export const useMemoDetailBodies = bodies.useItems;
