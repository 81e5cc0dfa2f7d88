// What starts for a signed-in user in a window that synchronises (not the note and quick-memo
// windows): the synchronisation registers its start here and answers how to stop it again.
import { useEffect } from "react";

/** Starts the work for `user` (a resource name); answers the function that stops it. */
export type SignedInStart = (user: string) => () => void;

const starts = new Set<SignedInStart>();
// The gates of users already signed in, told of a start registered after them.
const running = new Set<(start: SignedInStart) => void>();

/** Registers a start (run at once for a user already signed in); answers the function that removes it again. */
export function registerSignedInStart(start: SignedInStart): () => void {
  starts.add(start);
  running.forEach((run) => run(start));
  return () => starts.delete(start);
}

/** Runs every registered start for the user while it stays the same; stops them when it changes or leaves. */
export function useSignedInStart(user: string | undefined): void {
  useEffect(() => {
    if (!user) return;
    const stops = [...starts].map((start) => start(user));
    const run = (start: SignedInStart) => stops.push(start(user));
    running.add(run);
    return () => {
      running.delete(run);
      stops.forEach((stop) => stop());
    };
  }, [user]);
}
