// Every test file: waits for what the page shows give up only far beyond what a machine busy with
// the whole suite takes (the settings and sign-in tests wait on real loopback requests; a wait ends
// as soon as its condition holds), and no test ends while a request it made is still in flight: the
// next test's reset of the service double would otherwise race it (the re-read after a save of the
// last test refused by the fresh state, whose refusal the last test's modules then act on).
import { afterEach, vi } from "vitest";

const GIVE_UP_MS = 60_000;
// The page helpers load only where there is a page: most files run without a document.
if (typeof document !== "undefined") {
  const { configure } = await import("@testing-library/dom");
  configure({ asyncUtilTimeout: GIVE_UP_MS });
}
const waitFor = vi.waitFor.bind(vi);
vi.waitFor = (callback, options) =>
  waitFor(callback, { timeout: GIVE_UP_MS, ...(typeof options === "number" ? { timeout: options } : options) });

const inFlight = new Set<Promise<unknown>>();
const networkFetch = globalThis.fetch;
globalThis.fetch = (input, init) => {
  const request = networkFetch(input, init);
  const settled = request.then(
    () => undefined,
    () => undefined,
  );
  inFlight.add(settled);
  void settled.then(() => inFlight.delete(settled));
  return request;
};

// Registered first, so it runs after the file's own clean-up has unmounted the page. A settled
// request's answer is read and acted on in the same turn of the event loop, which may send the next
// one (a write, then the re-read of the settings): only a turn that ends with nothing in flight ends
// the test.
const nextTurn = () => new Promise((resolve) => setImmediate(resolve));
afterEach(async () => {
  do {
    await Promise.all(inFlight);
    await nextTurn();
  } while (inFlight.size);
});
