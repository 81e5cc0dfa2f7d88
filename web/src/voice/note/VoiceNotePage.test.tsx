// @vitest-environment jsdom
// The voice-note page's summary page offers "Generate summary" only on a note long enough to
// summarise; on a shorter one the button is disabled and the page says why.
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, expect, it } from "vitest";
import { createAppQueryClient } from "../../frame/state";
import { t } from "../../kit";
import { VoiceNotePage } from "./VoiceNotePage";

afterEach(cleanup);

const words = (n: number) => "ab ".repeat(n / 2).trim();

it.each([
  ["200 characters", words(200), t("voice-ai.summary-too-short")],
  ["202 characters", words(202), null],
])("Generate summary on %s", (_, content, refusal) => {
  render(
    <QueryClientProvider client={createAppQueryClient()}>
      <VoiceNotePage memo={{ name: "rarid/v", content }} marks={[]} />
    </QueryClientProvider>,
  );
  const button = screen.getByRole("button", { name: t("voice-note.empty.generate-digest"), hidden: true });
  expect([(button as HTMLButtonElement).disabled, button.closest(".voice-note-empty")?.querySelector("p")?.textContent]).toEqual([
    refusal !== null,
    refusal ?? t("voice-note.empty.digest-description"),
  ]);
});
