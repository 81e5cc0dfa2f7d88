// The service's copy of the app lock credential: the four user-service methods, their failures
// classified into the kinds the lock acts on.
import { Code, ConnectError } from "@connectrpc/connect";
import { loadClients } from "../../frame/service/session";

const users = async () => (await loadClients()).userServiceClient;

export type ServiceFailure =
  | { kind: "not_found" | "pepper_missing" | "network" }
  | { kind: "rate_limited"; retryAfterSeconds: number }
  | { kind: "unknown"; message: string };
export type ServiceResult<T> = { ok: true; value: T } | { ok: false; failure: ServiceFailure };

export interface CredentialMetadata {
  salt: string;
  iterations: number;
  generation: number;
}

/** The service calls the lock makes; generations come back as plain numbers. */
export interface AppLockService {
  getMetadata(): Promise<ServiceResult<CredentialMetadata>>;
  set(salt: string, iterations: number, clientHash: string): Promise<ServiceResult<{ generation: number }>>;
  verify(clientHash: string): Promise<ServiceResult<{ ok: boolean; generation: number }>>;
  remove(): Promise<ServiceResult<null>>;
}

function retryAfter(error: ConnectError): number {
  const text = error.metadata.get("retry-after-seconds")?.trim() ?? "";
  const seconds = /^[0-9]+$/.test(text) ? Number(text) : 0;
  return seconds > 0 ? seconds : 1;
}

export function classify(error: unknown): ServiceFailure {
  if (!(error instanceof ConnectError)) return { kind: "network" };
  switch (error.code) {
    case Code.NotFound:
      return { kind: "not_found" };
    case Code.FailedPrecondition:
      return { kind: "pepper_missing" };
    case Code.ResourceExhausted:
      return { kind: "rate_limited", retryAfterSeconds: retryAfter(error) };
    case Code.Unavailable:
    case Code.DeadlineExceeded:
    case Code.Unknown:
      return { kind: "network" };
    default:
      return { kind: "unknown", message: error.rawMessage };
  }
}

async function attempt<T>(call: () => Promise<T>): Promise<ServiceResult<T>> {
  try {
    return { ok: true, value: await call() };
  } catch (error) {
    return { ok: false, failure: classify(error) };
  }
}

export const appLockService: AppLockService = {
  getMetadata: () =>
    attempt(async () => {
      const m = await (await users()).getAppLockCredentialMetadata({});
      return { salt: m.salt, iterations: m.iterations, generation: Number(m.generation) };
    }),
  set: (salt, iterations, clientHash) =>
    attempt(async () => {
      const r = await (await users()).setAppLockCredential({ salt, iterations, clientHash });
      return { generation: Number(r.generation) };
    }),
  verify: (clientHash) =>
    attempt(async () => {
      const r = await (await users()).verifyAppLockCredential({ clientHash });
      return { ok: r.ok, generation: Number(r.generation) };
    }),
  remove: () =>
    attempt(async () => {
      await (await users()).deleteAppLockCredential({});
      return null;
    }),
};
