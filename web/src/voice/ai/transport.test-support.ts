// The voice AI requests of a test, sent to the service double signed in as alice.
import { testUsers, type ServiceHandle } from "../../../../tests/service/harness.mjs";
import type { VoiceAiTransport } from "./request";

export async function aliceTransport(service: ServiceHandle): Promise<VoiceAiTransport> {
  const token = await service.signIn(testUsers.alice.username, testUsers.alice.password);
  return {
    baseUrl: service.url,
    fetch: (input, init) => fetch(input, init),
    authHeaders: () => ({ Authorization: `Bearer ${token}` }),
  };
}
