// Builds a page of web/e2e/fixtures (a folder with an index.html) with the interface's own Vite
// settings into a temporary folder and serves it over loopback.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";
import { startStaticServer } from "./static-server";

export async function serveFixture(name: string): Promise<{ url: string; close: () => Promise<void> }> {
  const root = fileURLToPath(new URL(`./fixtures/${name}`, import.meta.url));
  const outDir = mkdtempSync(join(tmpdir(), "quilvane-fixture-"));
  // Vitest sets NODE_ENV to "test", which would give React's development build.
  const nodeEnv = process.env.NODE_ENV;
  process.env.NODE_ENV = "production";
  await build({
    mode: "production",
    configFile: fileURLToPath(new URL("../vite.config.ts", import.meta.url)),
    root,
    logLevel: "warn",
    build: { outDir, emptyOutDir: true, rollupOptions: { input: join(root, "index.html") } },
  }).finally(() => {
    process.env.NODE_ENV = nodeEnv;
  });
  const { url, server } = await startStaticServer(outDir);
  return {
    url: `${url}/`,
    close: () =>
      new Promise<void>((resolve) =>
        server.close(() => {
          rmSync(outDir, { recursive: true, force: true });
          resolve();
        }),
      ),
  };
}
