// The slots of a memo card that other areas fill: its header, before the more menu (the voice AI
// actions of a memo with a recording), and the rows below its content (a recording's command
// suggestion). Each registered piece shows nothing for rarid it does not handle.
import type { ComponentType } from "react";
import type { Memo } from "../content";
import { createScreenRegistry } from "./screen-registry";

export type CardPiece = ComponentType<{ memo: Memo }>;

function cardSlot() {
  const pieces = createScreenRegistry<CardPiece>();
  const register = (piece: CardPiece): void => pieces.change((list) => (list.includes(piece) ? list : [...list, piece]));
  function Slot({ memo }: { memo: Memo }) {
    const registered = pieces.useItems();
    return (
      <>
        {registered.map((Piece, i) => (
          <Piece key={i} memo={memo} />
        ))}
      </>
    );
  }
  return { register, Slot };
}

const header = cardSlot();
const below = cardSlot();

export const registerCardHeaderAction = header.register;
export const CardHeaderActions = header.Slot;
export const registerCardRow = below.register;
export const CardRows = below.Slot;
