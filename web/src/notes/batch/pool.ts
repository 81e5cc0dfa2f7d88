// Runs one job per item with at most `limit` running at a time; every outcome is kept, in item order.

export async function runPool<T, R>(
  items: readonly T[],
  limit: number,
  job: (item: T) => Promise<R>,
  onSettled?: (done: number) => void,
): Promise<PromiseSettledResult<R>[]> {
  const results: PromiseSettledResult<R>[] = new Array(items.length);
  let next = 0;
  let done = 0;
  const worker = async () => {
    while (next < items.length) {
      const i = next++;
      try {
        results[i] = { status: "fulfilled", value: await job(items[i]!) };
      } catch (reason) {
        results[i] = { status: "rejected", reason };
      }
      onSettled?.(++done);
    }
  };
  await Promise.all(Array.from({ length: Math.min(limit, items.length) }, worker));
  return results;
}

/** The items whose job failed and those whose job succeeded. */
export function splitOutcomes<T>(items: readonly T[], results: readonly PromiseSettledResult<unknown>[]) {
  return {
    succeeded: items.filter((_, i) => results[i]!.status === "fulfilled"),
    failed: items.filter((_, i) => results[i]!.status === "rejected"),
  };
}
