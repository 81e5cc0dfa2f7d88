import { describe, expect, it } from "vitest";
import { CLIENT_LOG_LIMIT, joinClientLog } from "./client-log";

describe("joinClientLog", () => {
  it("puts the shell's lines before the page's, under a separator", () => {
    expect(joinClientLog(["a", "b"], ["c"])).toBe("a\nb\n--- webview ---\nc");
  });
  it("keeps the last characters of a long log", () => {
    const log = joinClientLog(["x".repeat(CLIENT_LOG_LIMIT)], ["end"]);
    expect(log).toHaveLength(CLIENT_LOG_LIMIT);
    expect(log.endsWith("--- webview ---\nend")).toBe(true);
  });
});
