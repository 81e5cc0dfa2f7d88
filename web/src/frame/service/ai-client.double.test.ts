// The batch transcription against the service double: its answer, and its refusals as errors.
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import { AIRequestError, createAiClient, type AiClient } from "./ai-client";

let service: ServiceHandle;
let client: AiClient;
let token = "";

beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  client = createAiClient({
    baseUrl: service.url,
    fetch: (input, init) => fetch(input, init),
    authHeaders: (): Record<string, string> => (token ? { Authorization: `Bearer ${token}` } : {}),
  });
});

const wav = () => new File([new Uint8Array(64)], "voice.wav", { type: "audio/wav" });

describe("transcribeAudio against the double", () => {
  it("answers the service's text with the form it sent", async () => {
    await service.speech({ transcribeText: "the whole recording" });
    expect(await client.transcribeAudio(wav(), { mode: "final", session: "s-9" })).toBe("the whole recording");
    expect((await service.speechLog()).transcriptions).toMatchObject([{ mode: "final", session: "s-9", filename: "voice.wav" }]);
  });

  it.each([
    [{ status: 429, code: "ai_rate_limited", message: "slow down" }, "ai_rate_limited", "slow down"],
    [{ status: 500, code: "ai_never_heard_of", message: "odd" }, "ai_internal", "odd"],
  ])("rejects %j as an AI error with code %s", async (failure, code, message) => {
    await service.speech({ transcribeError: failure });
    const error = await client.transcribeAudio(wav()).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(AIRequestError);
    expect(error).toMatchObject({ aiCode: code, message });
  });

  it("rejects a refusal without an ai_ code as a plain error of its message or status", async () => {
    await service.speech({ transcribeError: { status: 400, code: "bad_form", message: "" } });
    const error = await client.transcribeAudio(wav()).catch((e: unknown) => e);
    expect(error).not.toBeInstanceOf(AIRequestError);
    expect((error as Error).message).toBe("HTTP 400");
    token = "";
    await expect(client.transcribeAudio(wav())).rejects.toThrow("not signed in");
  });
});
