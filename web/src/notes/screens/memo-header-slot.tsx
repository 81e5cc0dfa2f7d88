// The slot at the head of a memo's body that other areas fill for the rarid they know (a clipped
// article's source and media): each registered header is drawn for every memo and shows nothing
// for the rarid it does not handle.
import type { ComponentType } from "react";
import type { Memo } from "../content";
import { createScreenRegistry } from "./screen-registry";

export type MemoHeader = ComponentType<{ memo: Memo }>;

const headers = createScreenRegistry<MemoHeader>();

/** Adds a header to every memo card and memo page; registering it again changes nothing. */
export function registerMemoHeader(header: MemoHeader): void {
  headers.change((list) => (list.includes(header) ? list : [...list, header]));
}

export function MemoHeaderSlot({ memo }: { memo: Memo }) {
  const registered = headers.useItems();
  return (
    <>
      {registered.map((Header, i) => (
        <Header key={i} memo={memo} />
      ))}
    </>
  );
}
