// The memo card's "open in its own window" entry, where rarid open in note windows of the shell.
import { noteWindowMode } from "../../frame/platform";
import type { CardMenuEntry } from "../screens/card-menu";
import { openMemoWindow } from "./open-memo-window";

export const openInWindowEntry: CardMenuEntry = (memo, t) => {
  const name = memo.name;
  if (!name || noteWindowMode() !== "native") return undefined;
  return { key: "open-in-window", label: t("memo-card.open-in-window"), onSelect: () => void openMemoWindow(name, "native") };
};
