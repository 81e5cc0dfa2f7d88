// The whole interface in Chromium, signed in to a service double of the test file's own on free
// ports: the built interface (dist/) is served over loopback and handed the double's addresses before
// its scripts run, so nothing waits for the shared ports.
import { existsSync } from "node:fs";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import type { Browser, BrowserContext, BrowserContextOptions, Page, ViewportSize } from "playwright-core";
import { afterAll, beforeAll } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../tests/service/harness.mjs";
import { launchBrowser } from "./browser";
import { startStaticServer } from "./static-server";

export interface SignedInApp {
  service: ServiceHandle;
  /** The served interface, without a trailing slash. */
  pageUrl: string;
  /** A new browser context whose interface talks to this double. */
  newContext(browser: Browser, options?: BrowserContextOptions): Promise<BrowserContext>;
  /** A new page of its own context, signed in as alice (privacy consent given), at `path`. */
  openAs(browser: Browser, path: string, viewport?: ViewportSize): Promise<Page>;
  close(): Promise<void>;
}

export async function startSignedInApp(): Promise<SignedInApp> {
  const dist = fileURLToPath(new URL("../dist", import.meta.url));
  if (!existsSync(join(dist, "index.html"))) throw new Error("page tests: dist/index.html is missing: run npm run build first");
  const service = await startService({ port: 0, updatePort: 0 });
  const { url: pageUrl, server } = await startStaticServer(dist);
  const newContext = async (browser: Browser, options?: BrowserContextOptions) => {
    const context = await browser.newContext(options);
    // The built interface takes other service addresses from this, as the shell hands them under "--automation".
    await context.addInitScript(
      ([api, update]) => Object.assign(globalThis, { __QUILVANE_BUILD_SETTINGS__: { apiBaseUrl: api, updateBaseUrl: update } }),
      [service.url, service.updateUrl],
    );
    return context;
  };
  return {
    service,
    pageUrl,
    newContext,
    async openAs(browser, path, viewport = { width: 1100, height: 900 }) {
      const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
      const context = await newContext(browser, { viewport });
      await context.addInitScript(
        ([accessToken, expires]) => {
          if (localStorage.getItem("lumbrel_access_token")) return;
          localStorage.setItem("lumbrel_access_token", accessToken!);
          localStorage.setItem("lumbrel_token_expires_at", expires!);
          localStorage.setItem("quilvane_privacy_consent", JSON.stringify({ version: 1, ts: Date.now() }));
        },
        [token, new Date(Date.now() + 3600_000).toISOString()],
      );
      const page = await context.newPage();
      await page.goto(`${pageUrl}${path}`);
      return page;
    },
    async close() {
      await service.stop();
      await new Promise<unknown>((resolve) => server.close(resolve));
    },
  };
}

/**
 * The signed-in interface and a browser for one test file: started before its first test (the
 * browser with `browserArgs`), closed after its last. Read the fields inside tests and hooks.
 */
export function signedInSuite(browserArgs: readonly string[] = []): { readonly app: SignedInApp; readonly browser: Browser } {
  const suite = {} as { app: SignedInApp; browser: Browser };
  beforeAll(async () => {
    suite.app = await startSignedInApp();
    suite.browser = await launchBrowser(browserArgs);
  }, 240_000);
  afterAll(async () => {
    await suite.browser?.close();
    await suite.app?.close();
  });
  return suite;
}
