// The whole interface in Chromium, signed in to a service double of the test file's own on free
// ports: the interface is built for that double's address into a temporary folder and served over
// loopback, so nothing waits for the shared ports.
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import type { Browser, Page, ViewportSize } from "playwright-core";
import { startService, testUsers, type ServiceHandle } from "../../tests/service/harness.mjs";
import { startStaticServer } from "./static-server";

export interface SignedInApp {
  service: ServiceHandle;
  /** The served interface, without a trailing slash. */
  pageUrl: string;
  /** A new page of its own context, signed in as alice (privacy consent given), at `path`. */
  openAs(browser: Browser, path: string, viewport?: ViewportSize): Promise<Page>;
  close(): Promise<void>;
}

/** Builds the interface with the build settings pointing at `service`, into `outDir`/dist. */
async function buildFor(service: ServiceHandle, outDir: string) {
  const settings = JSON.parse(readFileSync(fileURLToPath(new URL("../../config/build-settings.json", import.meta.url)), "utf8"));
  const file = join(outDir, "build-settings.json");
  writeFileSync(file, JSON.stringify({ ...settings, apiBaseUrl: service.url, updateBaseUrl: service.updateUrl }));
  const saved = { settings: process.env.QUILVANE_BUILD_SETTINGS, nodeEnv: process.env.NODE_ENV };
  process.env.QUILVANE_BUILD_SETTINGS = file;
  // Vitest sets NODE_ENV to "test", which would give React's development build.
  process.env.NODE_ENV = "production";
  try {
    await build({
      mode: "production",
      configFile: fileURLToPath(new URL("../vite.config.ts", import.meta.url)),
      logLevel: "warn",
      build: { outDir: join(outDir, "dist"), emptyOutDir: true },
    });
  } finally {
    for (const [name, value] of [
      ["QUILVANE_BUILD_SETTINGS", saved.settings],
      ["NODE_ENV", saved.nodeEnv],
    ] as const) {
      if (value === undefined) delete process.env[name];
      else process.env[name] = value;
    }
  }
}

export async function startSignedInApp(name: string): Promise<SignedInApp> {
  const outDir = mkdtempSync(join(tmpdir(), `quilvane-${name}-e2e-`));
  const service = await startService({ port: 0, updatePort: 0 });
  await buildFor(service, outDir);
  const { url: pageUrl, server } = await startStaticServer(join(outDir, "dist"));
  return {
    service,
    pageUrl,
    async openAs(browser, path, viewport = { width: 1100, height: 900 }) {
      const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
      const context = await browser.newContext({ viewport });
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
      rmSync(outDir, { recursive: true, force: true });
    },
  };
}
