// The app lock's credential blob: a JSON object in version 2 (written) or version 1 (read only).

export interface CredentialV2 {
  v: 2;
  saltB64: string;
  iterations: number;
  /** Empty when this device does not know the hash (the credential came from the service). */
  hashB64: string;
  /** The service's version of the credential. */
  generation: number;
  /** Milliseconds since the epoch of the last local change. */
  updatedTs: number;
}

export interface CredentialV1 {
  v: 1;
  saltB64: string;
  iterations: number;
  hashB64: string;
}

export type Credential = CredentialV1 | CredentialV2;

const BASE64 = /^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$/;
const isBase64 = (v: unknown): v is string => typeof v === "string" && v !== "" && BASE64.test(v);
const isCount = (v: unknown): v is number => Number.isInteger(v) && (v as number) >= 1;

function readV2(o: Record<string, unknown>): CredentialV2 | null {
  if (o.v !== 2 || !isBase64(o.saltB64) || !isCount(o.iterations) || !isCount(o.generation)) return null;
  if (!(o.hashB64 === "" || isBase64(o.hashB64))) return null;
  if (typeof o.updatedTs !== "number" || !Number.isFinite(o.updatedTs) || o.updatedTs < 0) return null;
  return {
    v: 2,
    saltB64: o.saltB64,
    iterations: o.iterations,
    hashB64: o.hashB64 as string,
    generation: o.generation,
    updatedTs: o.updatedTs,
  };
}

function readV1(o: Record<string, unknown>): CredentialV1 | null {
  if (o.v !== 1 || !isBase64(o.saltB64) || !isCount(o.iterations) || !isBase64(o.hashB64)) return null;
  return { v: 1, saltB64: o.saltB64, iterations: o.iterations, hashB64: o.hashB64 };
}

/** The credential a blob's text holds, or null when it holds none. */
export function parseCredential(text: string | null): Credential | null {
  if (!text) return null;
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
  const o = value as Record<string, unknown>;
  return readV2(o) ?? readV1(o);
}

/** The blob's text of a version 2 credential, keys in their fixed order. */
export function serializeCredential(c: CredentialV2): string {
  return JSON.stringify({
    v: 2,
    saltB64: c.saltB64,
    iterations: c.iterations,
    hashB64: c.hashB64,
    generation: c.generation,
    updatedTs: c.updatedTs,
  });
}
