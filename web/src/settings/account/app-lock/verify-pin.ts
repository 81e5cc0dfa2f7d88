// Checks a PIN against the stored app-lock credential: a version 1 credential and a version 2 one
// whose hash this device knows are compared here; otherwise the service verifies the hash.
import type { Credential } from "../../../contexts/AppLockContext";
import { appLockService } from "../../../contexts/AppLockContext/service";
import { hashesMatch, hashPin } from "../../../utils/app-lock-crypto";

export type PinCheck = "match" | "mismatch" | "network";

export async function verifyPin(credential: Credential, pin: string): Promise<PinCheck> {
  const hash = await hashPin(pin, credential.saltB64, credential.iterations);
  if (credential.hashB64 !== "") return hashesMatch(hash, credential.hashB64) ? "match" : "mismatch";
  const verified = await appLockService.verify(hash);
  if (!verified.ok) return verified.failure.kind === "network" ? "network" : "mismatch";
  return verified.value.ok ? "match" : "mismatch";
}
