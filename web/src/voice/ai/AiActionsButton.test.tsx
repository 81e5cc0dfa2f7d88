// @vitest-environment jsdom
// The card's AI menu offers Summary only when the press would not be refused: a note of 200 or fewer
// non-space characters shows it disabled with the reason, unless a summary is already kept.
import { QueryClientProvider } from "@tanstack/react-query";
import { cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, expect, it, vi } from "vitest";
import { createAppQueryClient } from "../../frame/state";
import { t } from "../../kit";
import { AiActionsButton } from "./AiActionsButton";
import { writeVoiceAiCache } from "./cache";

vi.mock("./use-create-tidied-note", () => ({ useCreateTidiedNote: () => async () => undefined }));
afterEach(cleanup);

const words = (n: number) => "ab ".repeat(n / 2).trim();
const kept = writeVoiceAiCache(words(20), { summary: { gist: "g", points: ["p"] }, mindmap: null });

it.each([
  ["200 characters", words(200), t("voice-ai.summary-too-short")],
  ["an empty note", "", t("voice-ai.summary-too-short")],
  ["202 characters", words(202), null],
  ["a short note with its summary kept", kept, null],
])("Summary on %s", (_, content, refusal) => {
  render(
    <QueryClientProvider client={createAppQueryClient()}>
      <AiActionsButton memo={{ name: "rarid/v", content, attachments: [{ name: "attachments/a", type: "audio/webm" }] }} />
    </QueryClientProvider>,
  );
  fireEvent.click(screen.getByRole("button", { name: t("voice-ai.entry") }));
  const item = screen.getByRole("menuitem", { name: new RegExp(`^${t("voice-ai.summary")}`) });
  expect([(item as HTMLButtonElement).disabled, item.textContent]).toEqual(
    refusal ? [true, `${t("voice-ai.summary")}${refusal}`] : [false, t("voice-ai.summary")],
  );
});
