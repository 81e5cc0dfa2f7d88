// The page origins that may receive the WeChat bridge message, and the build step that writes the
// same list into the static bridge page (a static page cannot share the interface's code).
import { existsSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import type { Plugin } from "vite";

/** The development server's port; its two loopback origins are left out of a production build. */
export const DEV_SERVER_PORT = 3001;
export const BRIDGE_PAGE = "wechat-oauth-bridge.html";

/** The web-app origin, the shell's page origin and, outside production, the development server's. */
export function wechatShellOrigins(webAppHost: string, production: boolean): string[] {
  const dev = [`http://localhost:${DEV_SERVER_PORT}`, `http://127.0.0.1:${DEV_SERVER_PORT}`];
  return [new URL(webAppHost).origin, "app://main", ...(production ? [] : dev)];
}

const LIST = /var wechatShellOrigins = \[[^\]]*\];/;

/** The bridge page's text with its list replaced by `origins`. */
export function withShellOrigins(page: string, origins: readonly string[]): string {
  if (!LIST.test(page)) throw new Error(`${BRIDGE_PAGE}: no wechatShellOrigins list`);
  return page.replace(LIST, `var wechatShellOrigins = ${JSON.stringify(origins)};`);
}

/** Writes the list into the bridge page: the build's copy, and the page the development server serves. */
export function wechatBridgePage(origins: readonly string[]): Plugin {
  let outDir = "dist";
  return {
    name: "quilvane-wechat-bridge-page",
    configureServer(server) {
      server.middlewares.use(`/${BRIDGE_PAGE}`, (_req, res) => {
        res.setHeader("content-type", "text/html; charset=utf-8");
        res.end(withShellOrigins(readFileSync(join(server.config.publicDir, BRIDGE_PAGE), "utf8"), origins));
      });
    },
    configResolved(config) {
      outDir = config.build.outDir.startsWith("/") ? config.build.outDir : join(config.root, config.build.outDir);
    },
    closeBundle() {
      const file = join(outDir, BRIDGE_PAGE);
      // A build without the public folder (the page tests' fixture builds) carries no bridge page.
      if (!existsSync(file)) return;
      writeFileSync(file, withShellOrigins(readFileSync(file, "utf8"), origins));
    },
  };
}
