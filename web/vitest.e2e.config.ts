import { availableParallelism } from "node:os";
import { defineConfig } from "vitest/config";

// Page tests: the built interface (dist/) in Debian's Chromium, driven by playwright-core.
export default defineConfig({
  test: {
    include: ["e2e/**/*.e2e.ts"],
    globalSetup: ["e2e/global-setup.ts"],
    // A page waits for what it shows (expect.poll gives up after 1 s by default, less than a busy
    // two-core machine takes to load a page's texts); the limits are for a test that hangs.
    expect: { poll: { timeout: 60_000 } },
    testTimeout: 120_000,
    hookTimeout: 120_000,
    // Each file runs a Chromium and a service double of its own; CTest runs one file per test.
    maxWorkers: Math.max(1, Math.floor(availableParallelism() / 2)),
  },
});
