// The local-storage list of memo names shown as disposable cards; an edited memo is no longer disposable.
export const DISPOSABLE_CARD_KEY = "quilvane-disposable-card";

/** Takes the memo off the list; an unreadable list or storage is left alone. */
export function removeDisposableCard(name: string): void {
  try {
    const raw = localStorage.getItem(DISPOSABLE_CARD_KEY);
    if (raw === null) return;
    const list: unknown = JSON.parse(raw);
    if (!Array.isArray(list) || !list.includes(name)) return;
    localStorage.setItem(DISPOSABLE_CARD_KEY, JSON.stringify(list.filter((n) => n !== name)));
  } catch {
    // storage unavailable or unreadable
  }
}
