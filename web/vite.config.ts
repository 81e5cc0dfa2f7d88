import { readFileSync } from "node:fs";
import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";
import react from "@vitejs/plugin-react";
import { DEV_SERVER_PORT, wechatBridgePage, wechatShellOrigins } from "./wechat-bridge-page";

// One file of build settings for the native and the web build (service address, update server, ...).
// QUILVANE_BUILD_SETTINGS names another settings file for a build against another service.
const settingsFile = process.env.QUILVANE_BUILD_SETTINGS ?? new URL("../config/build-settings.json", import.meta.url);
const settings = JSON.parse(readFileSync(settingsFile, "utf8"));

// In the built interface the service and update addresses and WeChat's open-platform origin are the
// build's unless the shell, started for a test with "--automation", handed the page others before
// its scripts ran (`__QUILVANE_BUILD_SETTINGS__`, see config/README.md). Unit tests stub the plain values.
const address = (key: "apiBaseUrl" | "updateBaseUrl" | "wechatOpenOrigin", value: string, command: string) =>
  command === "build" ? `(globalThis.__QUILVANE_BUILD_SETTINGS__?.${key} ?? ${JSON.stringify(value)})` : JSON.stringify(value);

export default defineConfig(({ command, mode }) => {
  const shellOrigins = wechatShellOrigins(settings.policyHosts.webApp, mode === "production");
  return {
    base: "/",
    plugins: [react(), wechatBridgePage(shellOrigins)],
    server: { port: DEV_SERVER_PORT, strictPort: true },
    define: {
      __API_BASE_URL__: address("apiBaseUrl", settings.apiBaseUrl, command),
      __UPDATE_BASE_URL__: address("updateBaseUrl", settings.updateBaseUrl, command),
      __WEBSITE_URL__: JSON.stringify(settings.websiteUrl),
      __WEB_APP_ORIGIN__: JSON.stringify(new URL(settings.policyHosts.webApp).origin),
      __WECHAT_OPEN_ORIGIN__: address("wechatOpenOrigin", new URL(settings.policyHosts.wechatOpen).origin, command),
      __APPLE_ID_ORIGIN__: JSON.stringify(new URL(settings.appleIdOrigin).origin),
      __APPLE_SCRIPT_ORIGIN__: JSON.stringify(new URL(settings.appleScriptOrigin).origin),
      __WECHAT_MP_APP_ID__: JSON.stringify(settings.wechatMpAppId),
      __WECHAT_SDK_ORIGIN__: JSON.stringify(new URL(settings.policyHosts.wechatSdk).origin),
      __WECHAT_SHELL_ORIGINS__: JSON.stringify(shellOrigins),
    },
    build: { target: "safari16", outDir: "dist", emptyOutDir: true },
    test: {
      environment: "node",
      // Limits for a test that hangs, not waits: a test waits for the condition it needs, and the
      // first test of a file, which also loads the page modules, takes long on a busy two-core machine.
      testTimeout: 120_000,
      hookTimeout: 120_000,
      setupFiles: ["src/frame/testing/vitest-setup.ts"],
      // Vitest's own default leaves one processor free, which on a two-core machine runs every file
      // one after another; the files wait on loopback requests often enough to share two.
      maxWorkers: Math.max(2, availableParallelism() - 1),
      include: ["src/**/*.test.{ts,tsx}", "../tests/service/**/*.test.ts", "../tools/**/*.test.mjs", "../bench/**/*.test.mjs"],
    },
  };
});
