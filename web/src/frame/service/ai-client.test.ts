import { describe, expect, it } from "vitest";
import { AIRequestError, AINetworkError, aiErrorMessage } from "./ai-client";

describe("AI client errors", () => {
  it("keep a known code and read any other as ai_internal", () => {
    expect(new AIRequestError("ai_rate_limited", "slow down").aiCode).toBe("ai_rate_limited");
    expect(new AIRequestError("ai_unheard_of").aiCode).toBe("ai_internal");
    expect(new AIRequestError("content_changed").aiCode).toBe("ai_internal");
    expect(new AINetworkError().aiCode).toBe("ai_network");
  });

  it.each([
    ["ai_network", "ai.error.network"],
    ["ai_not_configured", "ai.error.not-configured"],
    ["ai_luhmann_is_article", "ai.error.luhmann-is-article"],
    ["ai_timeout", "ai.error.timeout"],
    ["ai_whatever", "fallback.key"],
    ["", "fallback.key"],
  ])("%s reads as %s", (code, key) => {
    expect(aiErrorMessage((k) => `<${k}>`, code, "fallback.key")).toBe(`<${key}>`);
  });
});
