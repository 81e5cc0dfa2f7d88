// The double's speech channels: the live socket reads its script out against the audio frames it
// hears, and the batch transcription recognises the speech it is sent, else answers the script or its
// scripted failure.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { execFileSync } from "node:child_process";
import WebSocket from "ws";
import { startService, testUsers, type ServiceHandle } from "./harness.mjs";

let service: ServiceHandle;
let token: string;

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  token = await service.signIn(
    testUsers.alice.username,
    testUsers.alice.password,
  );
});

type Heard = { messages: Record<string, unknown>[]; closed: Promise<number> };

/** Opens the live socket, says "start" and sends `frames` audio frames, then "finish" when asked. */
async function liveSession(frames: number, finish: boolean): Promise<Heard> {
  const ws = new WebSocket(
    `${service.url.replace("http:", "ws:")}/api/v1/ai/stt/realtime?access_token=${token}`,
  );
  const messages: Record<string, unknown>[] = [];
  const closed = new Promise<number>((resolve) =>
    ws.on("close", (code) => resolve(code)),
  );
  ws.on("message", (data) => messages.push(JSON.parse(String(data))));
  await new Promise(
    (resolve, reject) => (ws.once("open", resolve), ws.once("error", reject)),
  );
  ws.send(JSON.stringify({ type: "start", session: "s-1" }));
  for (let n = 0; n < frames; n++) ws.send(new Uint8Array(3200));
  if (finish) ws.send(JSON.stringify({ type: "finish" }));
  return { messages, closed };
}

describe("the live speech socket", () => {
  it("answers ready, partials word by word with a final per sentence, and done with the finals", async () => {
    await service.speech({ text: "One two. Three.", framesPerWord: 2 });
    const heard = await liveSession(6, true);
    expect(await heard.closed).toBe(1000);
    expect(heard.messages).toEqual([
      { type: "ready" },
      { type: "partial", text: "One", isFinal: false },
      { type: "partial", text: "One two.", isFinal: true },
      { type: "partial", text: "Three.", isFinal: true },
      { type: "done", text: "One two. Three." },
    ]);
    const { sessions } = await service.speechLog();
    expect(sessions).toEqual([
      {
        session: "s-1",
        frames: 6,
        bytes: 6 * 3200,
        finished: true,
        closedEarly: false,
      },
    ]);
  });

  it("closes mid-stream when told to, before any done", async () => {
    await service.speech({ closeAfterFrames: 4, framesPerWord: 1 });
    const heard = await liveSession(10, false);
    expect(await heard.closed).toBe(1011);
    expect(heard.messages.map((m) => m.type)).toEqual([
      "ready",
      "partial",
      "partial",
      "partial",
    ]);
  });

  it("refuses a socket without a valid access token", async () => {
    const ws = new WebSocket(
      `${service.url.replace("http:", "ws:")}/api/v1/ai/stt/realtime?access_token=wrong`,
    );
    const status = await new Promise((resolve) =>
      ws.once("unexpected-response", (_req, res) => resolve(res.statusCode)),
    );
    expect(status).toBe(401);
  });
});

describe("the batch transcription", () => {
  const header = new Uint8Array([82, 73, 70, 70, 0, 0, 0, 0, 87, 65, 86, 69]);
  const transcribe = (fields: Record<string, string>, bytes = header) => {
    const form = new FormData();
    form.append("file", new Blob([bytes], { type: "audio/wav" }), "seg-1.wav");
    for (const [key, value] of Object.entries(fields)) form.append(key, value);
    return fetch(`${service.url}/api/v1/ai/transcribe`, {
      method: "POST",
      headers: { authorization: `Bearer ${token}` },
      body: form,
    });
  };

  it("answers the script's text and logs the form", async () => {
    await service.speech({ transcribeText: "batch words" });
    const res = await transcribe({
      mode: "segment",
      session: "s-2",
      seq: "1",
      context: "before",
    });
    expect(await res.json()).toEqual({ text: "batch words" });
    const { transcriptions } = await service.speechLog();
    expect(transcriptions).toEqual([
      {
        mode: "segment",
        session: "s-2",
        seq: "1",
        context: "before",
        filename: "seg-1.wav",
        type: "audio/wav",
        size: 12,
        header: "RIFF\0\0\0\0WAVE",
      },
    ]);
  });

  it("answers a scripted failure with its ai_ code, and 401 when signed out", async () => {
    await service.speech({
      transcribeError: {
        status: 503,
        code: "ai_upstream",
        message: "recogniser down",
      },
    });
    const res = await transcribe({ mode: "final" });
    expect(res.status).toBe(503);
    expect(await res.json()).toEqual({
      code: "ai_upstream",
      message: "recogniser down",
    });
    token = "";
    expect((await transcribe({})).status).toBe(401);
  });

  // What is recognised is rough, so only the road is checked: speech gives words of its own, a
  // recording that does not decode gives the script.
  it.each([
    ["speech", () => execFileSync("espeak-ng", ["--stdout", "hello world. please call my mother tomorrow morning"]), true],
    ["a recording that does not decode", () => Buffer.from(header), false],
  ])("recognises %s, else answers the script", async (_what, bytes, heard) => {
    const script = "Hello from the voice double. This is the second sentence.";
    const { text } = await (await transcribe({ mode: "final" }, new Uint8Array(bytes()))).json();
    if (heard) expect(text).not.toBe(script), expect(text.trim()).not.toBe("");
    else expect(text).toBe(script);
  }, 60_000);
});
