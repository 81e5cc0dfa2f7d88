// The lower area of the sidebar that the to-do page can claim: while claimed, the sidebar shows an empty
// slot for the page to fill (through a portal) in place of the tag list.
import { useEffect, useSyncExternalStore } from "react";

let claims = 0;
let slot: HTMLElement | null = null;
const listeners = new Set<() => void>();
const changed = () => listeners.forEach((l) => l());
const subscribe = (l: () => void) => {
  listeners.add(l);
  return () => listeners.delete(l);
};

export const useTodoSlotClaimed = () => useSyncExternalStore(subscribe, () => claims > 0);

/** The sidebar registers the slot element it renders. */
export function setTodoSlotElement(element: HTMLElement | null): void {
  slot = element;
  changed();
}

/** Claims the slot while the calling component is mounted; answers the element to portal into once it exists. */
export function useClaimSidebarSlot(): HTMLElement | null {
  useEffect(() => {
    claims += 1;
    changed();
    return () => {
      claims -= 1;
      changed();
    };
  }, []);
  return useSyncExternalStore(subscribe, () => slot);
}
