// The page event "scroll-to-memo" (detail: a memo name): the memo lists scroll to that memo.
export const SCROLL_TO_MEMO = "scroll-to-memo";

export function requestScrollToMemo(name: string): void {
  window.dispatchEvent(new CustomEvent<string>(SCROLL_TO_MEMO, { detail: name }));
}

/** Calls `onName` with the memo name of every "scroll-to-memo" event; answers the removal. */
export function listenScrollToMemo(onName: (name: string) => void): () => void {
  const listener = (e: Event) => {
    const detail = (e as CustomEvent<unknown>).detail;
    if (typeof detail === "string" && detail !== "") onName(detail);
  };
  window.addEventListener(SCROLL_TO_MEMO, listener);
  return () => window.removeEventListener(SCROLL_TO_MEMO, listener);
}
