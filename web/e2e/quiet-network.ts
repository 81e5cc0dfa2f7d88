// Waiting until a page has stopped fetching: no new resource entry for a whole second.
import type { Page } from "playwright-core";

export async function waitForQuietNetwork(page: Page, timeout = 120_000): Promise<void> {
  await page.waitForFunction(
    () =>
      new Promise<boolean>((resolve) => {
        const before = performance.getEntriesByType("resource").length;
        setTimeout(() => resolve(performance.getEntriesByType("resource").length === before), 1000);
      }),
    undefined,
    { timeout },
  );
}
