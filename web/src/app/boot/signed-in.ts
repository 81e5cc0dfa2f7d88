// What starts for a signed-in user in a window that synchronises (not the note and quick-memo
// windows): the synchronisation registers its start here and answers how to stop it again.
import { useEffect } from "react";

/** Starts the work for `user` (a resource name); answers the function that stops it. */
export type SignedInStart = (user: string) => () => void;

const starts = new Set<SignedInStart>();

/** Registers a start; answers the function that removes it again. */
export function registerSignedInStart(start: SignedInStart): () => void {
  starts.add(start);
  return () => starts.delete(start);
}

/** Runs every registered start for the user while it stays the same; stops them when it changes or leaves. */
export function useSignedInStart(user: string | undefined): void {
  useEffect(() => {
    if (!user) return;
    const stops = [...starts].map((start) => start(user));
    return () => stops.forEach((stop) => stop());
  }, [user]);
}
