// The double's copy of the app lock credential, over the Connect JSON protocol.
import { afterAll, beforeAll, expect, it } from "vitest";
import { startService, testUsers, type ServiceHandle } from "./harness.mjs";

let service: ServiceHandle;
beforeAll(async () => {
  service = await startService();
});
afterAll(() => service.stop());

/** Calls one user-service method; answers the HTTP status and the JSON body. */
const callAs = (token: string) => async (method: string, body: object = {}) => {
  const res = await fetch(`${service.url}/lumbrel.api.v1.UserService/${method}`, {
    method: "POST",
    headers: { "content-type": "application/json", authorization: `Bearer ${token}` },
    body: JSON.stringify(body),
  });
  return { status: res.status, body: await res.json() };
};

it("keeps one credential per user: not found, set, verify, a new generation per change, delete", async () => {
  const alice = callAs(await service.signIn(testUsers.alice.username, testUsers.alice.password));
  const bob = callAs(await service.signIn(testUsers.bob.username, testUsers.bob.password));
  expect((await alice("GetAppLockCredentialMetadata")).body.code).toBe("not_found");
  expect((await alice("SetAppLockCredential", { salt: "c2FsdA==", iterations: 600000, clientHash: "aGFzaA==" })).body).toEqual({ generation: "1" });
  expect((await alice("GetAppLockCredentialMetadata")).body).toEqual({ salt: "c2FsdA==", iterations: 600000, generation: "1" });
  expect((await alice("VerifyAppLockCredential", { clientHash: "aGFzaA==" })).body).toEqual({ ok: true, generation: "1" });
  expect((await alice("VerifyAppLockCredential", { clientHash: "b3RoZXI=" })).body.ok).toBeFalsy();
  expect((await bob("VerifyAppLockCredential", { clientHash: "aGFzaA==" })).body.code).toBe("not_found");
  expect((await alice("SetAppLockCredential", { salt: "c2FsdA==", iterations: 1, clientHash: "aA==" })).body).toEqual({ generation: "2" });
  expect((await alice("DeleteAppLockCredential")).status).toBe(200);
  expect((await alice("GetAppLockCredentialMetadata")).body.code).toBe("not_found");
});
