// The quick-memo window exists hidden from start-up on: its page waits until it is first shown.
import { useEffect, useState } from "react";
import { isInShell, isWindowVisible, onWindowFocusChanged, type Unlisten } from "../../frame/native";

/** False until the window is first visible or focused; outside the shell, or on any failure, true. */
export function useShownGate(): boolean {
  const [shown, setShown] = useState(() => !isInShell());
  useEffect(() => {
    if (shown) return;
    let gone = false;
    let unlisten: Unlisten | undefined;
    const show = () => !gone && setShown(true);
    isWindowVisible()
      .then(async (visible) => {
        if (visible) return show();
        const remove = await onWindowFocusChanged((focused) => focused && show());
        if (gone) remove();
        else unlisten = remove;
      })
      .catch(show);
    return () => {
      gone = true;
      unlisten?.();
    };
  }, [shown]);
  return shown;
}
