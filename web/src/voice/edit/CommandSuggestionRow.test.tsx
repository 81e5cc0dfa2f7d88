// @vitest-environment jsdom
// A recording's command suggestion on the memo card against the service double: "Run it" writes the
// command's result, "Keep as text" leaves the memo; both report the answer and hide the row.
import { fireEvent, screen, waitFor } from "@testing-library/react";
import { expect, it } from "vitest";
import "../../notes/editor/layout-stubs.test-support";
import { renderSignedIn, signedInService } from "../../settings/testing/signed-in";

const service = signedInService();
const CONTENT = "Errands\n- [ ] milk\n- [ ] bread\ntick off the bread";
const SUGGESTION = { opJson: '{"op": "toggle_todo", "index": 2}', summary: "Tick off bread" };

it.each([
  ["Run it", true, "Errands\n- [ ] milk\n- [x] bread"],
  ["Keep as text", false, CONTENT],
])("%s reports the answer, hides the row and leaves the memo as it should", async (button, executed, content) => {
  await service.seed({
    rarid: [{ id: "errands", creator: "alice", content: CONTENT }],
    attachments: [
      {
        id: "rec",
        creator: "alice",
        memo: "rarid/errands",
        filename: "voice.wav",
        type: "audio/wav",
        voiceTranscript: "tick off the bread",
        voiceCommandSuggestion: SUGGESTION,
      },
    ],
  });
  const { configureLocalMirror, memoServiceCalls } = await import("../../notes");
  const { memoServiceClient } = await import("../../frame/service/session/clients");
  configureLocalMirror({ service: memoServiceCalls(memoServiceClient) });
  const { CommandSuggestionRow } = await import("./CommandSuggestionRow");
  const attachment = { name: "attachments/rec", voiceTranscript: "tick off the bread", voiceCommandSuggestion: SUGGESTION };
  await renderSignedIn(<CommandSuggestionRow memo={{ name: "rarid/errands", content: CONTENT, attachments: [attachment] }} />);

  expect(screen.getByRole("group").textContent).toContain("This sounds like a command • Tick off bread · bread");
  fireEvent.click(screen.getByRole("button", { name: button }));
  await waitFor(() => expect(screen.queryByRole("group")).toBeNull());
  const dismissals = (await service.voiceAiLog()).requests.filter((r) => r.path === "/api/v1/ai/voice-command/dismiss");
  expect(dismissals.map((r) => r.body)).toEqual([{ attachment: "attachments/rec", executed }]);
  await waitFor(async () => expect((await memoServiceClient.getMemo({ name: "rarid/errands" })).content).toBe(content));
});
