import { describe, expect, it } from "vitest";
import { AIRequestError, AINetworkError, aiErrorMessage, transcribeForm } from "./ai-client";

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

describe("transcribeAudio", () => {
  const file = new File([new Uint8Array(8)], "seg-3.wav", { type: "audio/wav" });
  const fields = (form: FormData) => [...form.entries()].map(([key, value]) => [key, typeof value === "string" ? value : value.name]);

  it.each([
    [{}, [["file", "seg-3.wav"]]],
    [
      { mode: "final" as const, session: "", context: "" },
      [
        ["file", "seg-3.wav"],
        ["mode", "final"],
      ],
    ],
    [
      { mode: "segment" as const, session: "s-1", seq: 3, context: "said so far" },
      [
        ["file", "seg-3.wav"],
        ["mode", "segment"],
        ["session", "s-1"],
        ["seq", "3"],
        ["context", "said so far"],
      ],
    ],
    [
      { seq: 0, timeoutMs: 5 },
      [
        ["file", "seg-3.wav"],
        ["seq", "0"],
      ],
    ],
  ])("sends %j as the fields %j", (options, expected) => {
    expect(fields(transcribeForm(file, options))).toEqual(expected);
  });
});
