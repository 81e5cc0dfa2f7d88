import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import type { TestProject } from "vitest/node";
import { startStaticServer } from "./static-server";

declare module "vitest" {
  export interface ProvidedContext {
    pageUrl: string;
  }
}

export default async function setup(project: TestProject) {
  const dist = fileURLToPath(new URL("../dist", import.meta.url));
  if (!existsSync(`${dist}/index.html`)) throw new Error("page tests: dist/index.html is missing: run npm run build first");
  const { url, server } = await startStaticServer(dist);
  project.provide("pageUrl", url);
  return () => new Promise<void>((resolve) => server.close(() => resolve()));
}
