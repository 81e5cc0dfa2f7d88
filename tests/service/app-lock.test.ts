// The double's copy of the app lock credential, through the web interface's own service clients.
import { createClient } from "@connectrpc/connect";
import { createConnectTransport } from "@connectrpc/connect-web";
import { afterAll, beforeAll, expect, it } from "vitest";
import { UserService } from "../../web/src/gen/lumbrel/api/v1/user_service_pb";
import { startService, testUsers, type ServiceHandle } from "./harness.mjs";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

const clientFor = (token: string) =>
  createClient(
    UserService,
    createConnectTransport({ baseUrl: service.url, interceptors: [(next) => (req) => (req.header.set("authorization", `Bearer ${token}`), next(req))] }),
  );

it("keeps one credential per user: not found, set, verify, a new generation per change, delete", async () => {
  const alice = clientFor(await service.signIn(testUsers.alice.username, testUsers.alice.password));
  const bob = clientFor(await service.signIn(testUsers.bob.username, testUsers.bob.password));
  await expect(alice.getAppLockCredentialMetadata({})).rejects.toMatchObject({ code: 5 });
  expect((await alice.setAppLockCredential({ salt: "c2FsdA==", iterations: 600000, clientHash: "aGFzaA==" })).generation).toBe(1n);
  expect(await alice.getAppLockCredentialMetadata({})).toMatchObject({ salt: "c2FsdA==", iterations: 600000, generation: 1n });
  expect(await alice.verifyAppLockCredential({ clientHash: "aGFzaA==" })).toMatchObject({ ok: true, generation: 1n });
  expect((await alice.verifyAppLockCredential({ clientHash: "b3RoZXI=" })).ok).toBe(false);
  await expect(bob.verifyAppLockCredential({ clientHash: "aGFzaA==" })).rejects.toMatchObject({ code: 5 });
  expect((await alice.setAppLockCredential({ salt: "c2FsdA==", iterations: 1, clientHash: "aA==" })).generation).toBe(2n);
  await alice.deleteAppLockCredential({});
  await expect(alice.getAppLockCredentialMetadata({})).rejects.toMatchObject({ code: 5 });
});
