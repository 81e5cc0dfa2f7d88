// @vitest-environment jsdom
// Read in full, the transcript's summary card regenerates the memo's summary: the forced request goes
// out although the memo already holds a summary, the button spins while it runs, and the answer lands
// in the memo's cache line. In lists the card has no such button. With the recording shown twice (its
// card in the list and the side pane), each transcript seeks and follows its own player.
import { QueryClientProvider } from "@tanstack/react-query";
import { act, cleanup, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, beforeAll, expect, it } from "vitest";
import { createAppQueryClient } from "../../frame/state";
import { setInterfaceLanguage } from "../../kit/i18n";
import type { Attachment, Memo } from "../../notes";
import { readVoiceAiCache } from "../ai/cache";
import type { VoiceAiTransport } from "../ai/request";
import { useVoiceAiActions } from "../ai/useVoiceAiActions";
import { VoiceTranscriptView } from "./VoiceTranscriptView";

beforeAll(() => setInterfaceLanguage("en"));
afterEach(cleanup);

const SPOKEN = "We start with the budget. Flights are booked.";
const CONTENT = ["> **Trip · AI**", "> Budget settled.", "> - Budget: flights booked", "", SPOKEN].join("\n");
const RECORDING: Attachment = {
  name: "attachments/trip",
  type: "audio/wav",
  voiceTimeline: JSON.stringify({
    sentences: [
      { text: "We start with the budget.", start: 0, end: 2 },
      { text: "Flights are booked.", start: 2.5, end: 4 },
    ],
  }),
};
const MEMO: Memo = { name: "rarid/trip", content: CONTENT, attachments: [RECORDING] };
const ANSWER = { gist: "Budget and flights", points: ["Budget: settled", "Flights: booked"] };

function mount(variant: "reader" | "list") {
  const requests: { url: string; body: unknown }[] = [];
  let answer: (response: Response) => void = () => undefined;
  const transport: VoiceAiTransport = {
    baseUrl: "http://service.test",
    authHeaders: () => ({}),
    fetch: (url, init) => {
      requests.push({ url, body: JSON.parse(String(init.body)) });
      return new Promise((resolve) => (answer = resolve));
    },
  };
  const writes: string[] = [];
  function Host() {
    const ai = useVoiceAiActions(MEMO, { transport, applyCache: async (next) => void writes.push(next) });
    return <VoiceTranscriptView attachment={RECORDING} content={CONTENT} variant={variant} ai={ai} />;
  }
  render(
    <QueryClientProvider client={createAppQueryClient()}>
      <Host />
    </QueryClientProvider>,
  );
  return { requests, writes, answer: (body: unknown) => answer(new Response(JSON.stringify(body), { status: 200 })) };
}

it("regenerates the summary from the reader's card", async () => {
  const host = mount("reader");
  const button = screen.getByRole("button", { name: /Regenerate summary/ });
  fireEvent.click(button);
  expect(host.requests).toEqual([{ url: "http://service.test/api/v1/ai/voice/summary", body: { text: SPOKEN } }]);
  expect(button).toHaveProperty("disabled", true);
  expect(button.dataset.spinning).toBe("true");
  await act(async () => host.answer(ANSWER));
  expect(button).toHaveProperty("disabled", false);
  expect(readVoiceAiCache(host.writes.at(-1) ?? "")?.summary?.gist).toBe(ANSWER.gist);
});

it("shows the card without the button in lists", () => {
  mount("list");
  expect(screen.getByText("Budget settled.")).toBeTruthy();
  expect(screen.queryByRole("button", { name: /Regenerate summary/ })).toBeNull();
});

it("seeks and follows the recording's player nearest to it when the card and the pane both show one", () => {
  const clock = (box: HTMLElement) => box.querySelector(".audio-player-time")?.textContent;
  const active = (box: HTMLElement) => [...box.querySelectorAll(".voice-paragraph[data-active]")].length;
  const recording: Attachment = {
    name: "attachments/two",
    type: "audio/wav",
    voiceTimeline: JSON.stringify({
      sentences: [
        { text: "We start with the budget.", start: 0, end: 2 },
        { text: "Flights are booked.", start: 62, end: 64 },
      ],
    }),
  };
  const content = "We start with the budget.\n\nFlights are booked.";
  // The pane's player mounts first, the list card's after it: mount order must not decide.
  const { container } = render(
    <QueryClientProvider client={createAppQueryClient()}>
      <section data-testid="pane">
        <VoiceTranscriptView attachment={recording} content={content} variant="reader" />
      </section>
      <section data-testid="card">
        <VoiceTranscriptView attachment={recording} content={content} variant="list" />
      </section>
    </QueryClientProvider>,
  );
  const [pane, card] = [screen.getByTestId("pane"), screen.getByTestId("card")];
  expect(container.querySelectorAll(".audio-player")).toHaveLength(2);

  const chip = (box: HTMLElement) => [...box.querySelectorAll<HTMLElement>(".voice-time-chip")].at(-1)!;
  fireEvent.click(chip(pane));
  expect([clock(pane), clock(card)]).toEqual(["1:02 / 0:00", "0:00 / 0:00"]);
  fireEvent.click(chip(card));
  expect(clock(card)).toBe("1:02 / 0:00");

  // A player's time marks the paragraph of its own transcript only.
  const audio = pane.querySelector("audio")!;
  audio.currentTime = 63;
  fireEvent.timeUpdate(audio);
  expect([active(pane), active(card)]).toEqual([1, 0]);
});
