import { describe, expect, it, vi } from "vitest";
import { CONSOLE_RING_SIZE, consoleLines, formatConsoleLine, installConsoleCapture, redactSecrets } from "./console-capture";

describe("console capture", () => {
  it("formats lines with the ISO time, the level and the arguments", () => {
    const circular: Record<string, unknown> = {};
    circular.self = circular;
    expect(formatConsoleLine("warn", ["[sync] failed", { a: 1 }, 2, circular], new Date("2024-01-02T03:04:05.000Z"))).toBe(
      '[2024-01-02T03:04:05.000Z] [warn] [sync] failed {"a":1} 2 [object Object]',
    );
  });

  it.each([
    ["Authorization: Bearer eyJhbGciOi.abc-def_ghi", "Authorization: Bearer [redacted]"],
    ['{"refreshToken":"r-123","x":1}', '{"refreshToken":"[redacted]","x":1}'],
    ["access_token=abc&x=1", "access_token=[redacted]&x=1"],
    ["set-cookie: lumbrel_refresh=xyz; Path=/; HttpOnly", "set-cookie: [redacted]"],
    ["Cookie: a=b; c=d", "Cookie: [redacted]"],
    ["nothing secret here", "nothing secret here"],
  ])("redacts %j", (text, redacted) => expect(redactSecrets(text)).toBe(redacted));

  it("keeps the last 500 lines, redacted, and passes every call on", () => {
    const passed = vi.fn();
    const target = { log: passed, info: passed, warn: passed, error: passed } as unknown as Console;
    installConsoleCapture(target);
    for (let i = 0; i < CONSOLE_RING_SIZE + 5; i++) target.log(`line ${i}`);
    target.error("token:", "Bearer secret-value");
    const lines = consoleLines();
    expect(lines).toHaveLength(CONSOLE_RING_SIZE);
    expect(lines[0]).toContain("line 6");
    expect(lines.at(-1)).toMatch(/\[error\] token: Bearer \[redacted\]$/);
    expect(passed).toHaveBeenCalledTimes(CONSOLE_RING_SIZE + 6);
    expect(passed).toHaveBeenLastCalledWith("token:", "Bearer secret-value");
  });
});
