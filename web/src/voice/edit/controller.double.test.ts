// Dictation and its polish against the service double: the region written, replaced once the
// stream ends with `done`, restored by "Transcript", and left alone once the user typed in it.
import { afterAll, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { startService, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { aliceTransport } from "../ai/transport.test-support";
import { polishTranscript } from "../ai/polish";
import type { VoiceAiTransport } from "../ai/request";
import { VoiceEditController, type VoiceEditHost } from "./controller";
import { requestVoiceEdit } from "./edit-request";

let service: ServiceHandle;
let transport: VoiceAiTransport;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  transport = await aliceTransport(service);
});

function setup(initial: string) {
  let content = initial;
  const files: unknown[] = [];
  const host: VoiceEditHost = {
    getContent: () => content,
    setContent: (next) => void (content = next),
    currentPinned: false,
    onTogglePin: () => Promise.resolve(),
    selectRange: () => undefined,
    clearSelection: () => undefined,
    noteKey: "draft",
    addLocalFile: (file) => void files.push(file),
  };
  const store = new Map<string, string>();
  const controller = new VoiceEditController(() => host, {
    polish: (text, signal) => polishTranscript(text, signal, transport),
    requestEdit: (c, i, signal) => requestVoiceEdit(c, i, signal, transport),
    storage: { getItem: (k) => store.get(k) ?? null, setItem: (k, v) => void store.set(k, v) },
  });
  const say = async (words: string) => {
    controller.begin();
    controller.stopping();
    await controller.transcript(words, { transcribeFailed: false, heardSpeech: true });
  };
  const polished = () => vi.waitFor(() => expect(controller.state.dictation?.polishing).toBe(false), { timeout: 10_000 });
  return { controller, say, polished, text: () => content, type: (next: string) => void (content = next) };
}

const AI = "---\nai: generated\n---\n\n";
const SPOKEN = "um so we meet on monday";

describe("a dictation's polish", () => {
  it("replaces the dictated region with the draft once the stream ends with done", async () => {
    await service.voiceAi({
      done: { title: "Meeting", note: "We meet on Monday.", inferredTags: [{ name: "work" }], inferredTodos: ["Book a room"] },
    });
    const s = setup("Existing line");
    await s.say(SPOKEN);
    expect(s.text()).toBe(`Existing line\n\n${SPOKEN}`);
    expect(s.controller.state).toMatchObject({ phase: "applied", dictation: { polishing: true, style: "note" } });
    await s.polished();
    // The interpreter found no command, so the words were written down; inside another note the draft keeps its note and to-dos, and the text is marked as the assistant's.
    expect(s.text()).toBe(AI + "Existing line\n\nWe meet on Monday.\n\n- [ ] Book a room");
    const [diff] = s.controller.state.appliedDiffs;
    expect(s.text().slice(diff.from, diff.to)).toBe("We meet on Monday.\n\n- [ ] Book a room");
    expect((await service.voiceAiLog()).requests.map((r) => r.path)).toEqual(["/api/v1/ai/voice/edit", "/api/v1/ai/voice/polish"]);
  });

  it("gives the whole draft, title and tags too, to an empty memo", async () => {
    await service.voiceAi({ done: { title: "Meeting", note: "We meet on Monday.", inferredTags: [{ name: "work" }] } });
    const s = setup("#\n");
    await s.say(SPOKEN);
    await s.polished();
    expect(s.text()).toContain("### Meeting\n\n#work\n\nWe meet on Monday.");
  });

  it("switching to Transcript restores the spoken words, and back to Note the draft", async () => {
    await service.voiceAi({ done: { note: "We meet on Monday." } });
    const s = setup("Existing line");
    await s.say(SPOKEN);
    await s.polished();
    s.controller.setStyle("verbatim");
    expect(s.text().endsWith(`Existing line\n\n${SPOKEN}`)).toBe(true);
    s.controller.setStyle("note");
    expect(s.text().endsWith("Existing line\n\nWe meet on Monday.")).toBe(true);
  });

  it("does nothing on a style switch once the user typed inside the region", async () => {
    await service.voiceAi({ done: { note: "We meet on Monday." } });
    const s = setup("Existing line");
    await s.say(SPOKEN);
    await s.polished();
    const typed = s.text().replace("Monday", "Tuesday");
    s.type(typed);
    s.controller.setStyle("verbatim");
    expect(s.text()).toBe(typed);
    expect(s.controller.state.dictation).toBeNull();
  });

  it.each([["broken" as const], ["no-done" as const], ["error-event" as const]])(
    "leaves the transcript untouched when the stream is %s",
    async (polishMode) => {
      await service.voiceAi({ polishMode });
      const s = setup("Existing line");
      await s.say(SPOKEN);
      await s.polished();
      expect(s.text()).toBe(`Existing line\n\n${SPOKEN}`);
      expect(s.controller.state.dictation?.result?.draft).toBeNull();
    },
  );
});

describe("routing an utterance", () => {
  it("replaces a spoken target locally without asking the service", async () => {
    const s = setup("会议在周一，会 议记录发群里");
    await s.say("把“会议”改成“例会”");
    expect(s.text()).toBe(AI + "例会在周一，例会记录发群里");
    expect((await service.voiceAiLog()).requests).toEqual([]);
  });

  it("sends other instructions to the interpreter and applies its operation", async () => {
    await service.voiceAi({ edit: { op: "toggle_todo", index: 2 } });
    const s = setup("- [ ] one\n- [ ] two");
    await s.say("tick the second one");
    expect(s.text()).toBe(AI + "- [ ] one\n- [x] two");
    expect((await service.voiceAiLog()).requests[0]).toMatchObject({
      path: "/api/v1/ai/voice/edit",
      body: { content: "- [ ] one\n- [ ] two", instruction: "tick the second one" },
    });
  });

  it("shows the service's code when the interpreter refuses", async () => {
    await service.voiceAi({ editError: { status: 503, code: "ai_disabled" } });
    const s = setup("some text");
    await s.say("make it formal");
    expect(s.controller.state).toMatchObject({ phase: "error", errorCode: "ai_disabled" });
    expect(s.text()).toBe("some text");
  });
});
