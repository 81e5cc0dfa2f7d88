/**
 * Wraps an asynchronous operation so that it never runs twice at once: while one run is pending,
 * every further call gets that same promise; once it settles, the next call starts a new run.
 */
export function singleFlight<T>(operation: () => Promise<T>): () => Promise<T> {
  let pending: Promise<T> | undefined;
  return () => {
    pending ??= operation().finally(() => {
      pending = undefined;
    });
    return pending;
  };
}
