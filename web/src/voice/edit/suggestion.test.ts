import { describe, expect, it } from "vitest";
import { suggestedAction } from "./suggestion";

const MEMO = "Errands\n- [ ] milk\n- [ ] bread\ntick off the bread";
const said = (opJson: string, voiceTranscript = "tick off the bread") => ({
  name: "attachments/rec",
  voiceTranscript,
  voiceCommandSuggestion: { opJson, summary: "Tick off bread" },
});

describe("what a recording's command suggestion would do", () => {
  it.each([
    ["no JSON", "toggle", { kind: "blocked" }],
    ["a list", "[1]", { kind: "blocked" }],
    ["no operation name", '{"index": 2}', { kind: "blocked" }],
    ["a rewrite", '{"op": "rewrite", "text": "x"}', { kind: "blocked" }],
    ["a pin", '{"op": "toggle_pin", "value": true}', { kind: "pin", value: true }],
    ["a pin whose value is not exactly true", '{"op": "toggle_pin", "value": "true"}', { kind: "pin", value: false }],
    ["an item that is not there", '{"op": "toggle_todo", "index": 5}', { kind: "blocked" }],
    [
      "a to-do toggled on the memo without the spoken command",
      '{"op": "toggle_todo", "index": 2}',
      { kind: "content", content: "Errands\n- [ ] milk\n- [x] bread", item: "bread" },
    ],
  ])("%s", (_, opJson, expected) => {
    expect(suggestedAction(MEMO, said(opJson))).toEqual(expected);
  });

  it.each([
    ["ends a line of other text", "the bread", "Errands\n- [ ] milk\n- [x] bread\ntick off the bread"],
    ["is not at the end", "milk", "Errands\n- [ ] milk\n- [x] bread\ntick off the bread"],
    ["is empty", " ", "Errands\n- [ ] milk\n- [x] bread\ntick off the bread"],
  ])("keeps the memo whole when the transcript %s", (_, transcript, content) => {
    expect(suggestedAction(MEMO, said('{"op": "toggle_todo", "index": 2}', transcript))).toMatchObject({ kind: "content", content });
  });
});
