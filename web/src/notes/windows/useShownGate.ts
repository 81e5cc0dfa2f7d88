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
    // The listener first, then the question: a window shown while either is on its way is seen by
    // one of them, never by neither.
    onWindowFocusChanged((focused) => focused && show())
      .then(async (remove) => {
        if (gone) return remove();
        unlisten = remove;
        if (await isWindowVisible()) show();
      })
      .catch(show);
    return () => {
      gone = true;
      unlisten?.();
    };
  }, [shown]);
  return shown;
}
