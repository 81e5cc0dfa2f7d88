// The app lock's state machine, one per page: hydration from the stored blob, reconciliation with
// the service's copy, lock, unlock with its cooldown, setting the PIN and removing it, and the
// messages of the other windows. React reads it through AppLockProvider.
import { hashesMatch, isValidPin, PIN_ITERATIONS } from "../../utils/app-lock-crypto";
import type { LockChannel, LockMessage } from "./channel";
import { parseCredential, serializeCredential, type Credential, type CredentialV2 } from "./credential";
import type { LockStateStore } from "./lock-state";
import type { AppLockService, CredentialMetadata } from "./service";

export type AppLockPhase = "unconfigured" | "unlocked" | "locked";
export type UnlockReason = "wrong-pin" | "cooldown" | "rate-limited" | "network" | "needs-online";
export interface UnlockResult {
  ok: boolean;
  reason?: UnlockReason;
  retryAfterSeconds?: number;
}
export type ConfigureReason = "pepper-missing" | "rate-limited" | "network" | "unknown";
export interface ConfigureResult {
  ok: boolean;
  reason?: ConfigureReason;
}

export interface AppLockSnapshot {
  phase: AppLockPhase;
  hydrated: boolean;
  credential: Credential | null;
  hasCachedHash: boolean;
  cooldownUntilMs: number | null;
}

export interface AppLockDeps {
  storage: { loadBlob(): Promise<string | null>; saveBlob(text: string): Promise<void>; clearBlob(): Promise<void> };
  service: AppLockService;
  lockState: LockStateStore;
  /** Opens the cross-window channel with the receiver of the other pages' messages. */
  openChannel(receive: (type: LockMessage) => void): LockChannel;
  hash(pin: string, saltB64: string, iterations: number): Promise<string>;
  newSalt(): string;
  now(): number;
}

export const MAX_ATTEMPTS = 5;
export const COOLDOWN_MS = 30_000;

export class AppLockController {
  private snapshot: AppLockSnapshot = {
    phase: "unconfigured",
    hydrated: false,
    credential: null,
    hasCachedHash: false,
    cooldownUntilMs: null,
  };
  private cachedHash: string | null = null;
  private attempts = 0;
  private readonly listeners = new Set<() => void>();
  private channel: LockChannel | null = null;
  private started = false;
  /** Counts the credentials forgotten on this page: a service answer for an earlier one is dropped. */
  private session = 0;

  constructor(private readonly deps: AppLockDeps) {}

  getSnapshot = (): AppLockSnapshot => this.snapshot;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** Hydrates from the stored blob, then reconciles with the service once. */
  async start(): Promise<void> {
    if (this.started) return;
    this.started = true;
    this.channel = this.deps.openChannel((type) => this.receive(type));
    await this.hydrate();
    await this.reconcile();
  }

  stop(): void {
    this.channel?.close();
    this.channel = null;
  }

  getCooldownRemainingMs = (): number => {
    const until = this.snapshot.cooldownUntilMs;
    return until === null ? 0 : Math.max(0, until - this.deps.now());
  };

  lock = (): void => {
    if (this.snapshot.phase !== "unlocked") return;
    this.deps.lockState.write("locked");
    this.update({ phase: "locked" });
    this.post("lock");
  };

  unlock = async (pin: string): Promise<UnlockResult> => {
    if (this.snapshot.phase !== "locked") return { ok: false, reason: "wrong-pin" };
    if (this.snapshot.cooldownUntilMs !== null) {
      if (this.getCooldownRemainingMs() > 0) return { ok: false, reason: "cooldown" };
      this.update({ cooldownUntilMs: null });
    }
    const credential = this.snapshot.credential;
    if (!isValidPin(pin) || !credential) return { ok: false, reason: "wrong-pin" };
    const session = this.session;
    const hash = await this.deps.hash(pin, credential.saltB64, credential.iterations);
    if (session !== this.session) return { ok: false, reason: "wrong-pin" };
    if (credential.v === 1) return hashesMatch(hash, credential.hashB64) ? this.unlocked(hash) : this.failedAttempt();
    if (this.cachedHash !== null) return hashesMatch(hash, this.cachedHash) ? this.unlocked(hash) : this.failedAttempt();

    const verified = await this.deps.service.verify(hash);
    if (session !== this.session) return { ok: false, reason: "wrong-pin" };
    if (!verified.ok) {
      const failure = verified.failure;
      if (failure.kind === "rate_limited") return { ok: false, reason: "rate-limited", retryAfterSeconds: failure.retryAfterSeconds };
      if (failure.kind === "not_found") {
        await this.deps.storage.clearBlob().catch(() => {});
        this.forget();
        this.post("clear");
        return { ok: false, reason: "needs-online" };
      }
      return { ok: false, reason: "network" };
    }
    if (!verified.value.ok) return this.failedAttempt();
    const learnt: CredentialV2 = { ...credential, hashB64: hash, generation: verified.value.generation, updatedTs: this.deps.now() };
    this.update({ credential: learnt });
    await this.save(learnt);
    return this.unlocked(hash);
  };

  configurePin = async (pin: string): Promise<ConfigureResult> => {
    if (!isValidPin(pin)) return { ok: false, reason: "unknown" };
    const salt = this.deps.newSalt();
    const hash = await this.deps.hash(pin, salt, PIN_ITERATIONS);
    const stored = await this.deps.service.set(salt, PIN_ITERATIONS, hash);
    if (!stored.ok) {
      const kind = stored.failure.kind;
      const reason: ConfigureReason =
        kind === "pepper_missing"
          ? "pepper-missing"
          : kind === "rate_limited"
            ? "rate-limited"
            : kind === "network"
              ? "network"
              : "unknown";
      return { ok: false, reason };
    }
    const credential: CredentialV2 = {
      v: 2,
      saltB64: salt,
      iterations: PIN_ITERATIONS,
      hashB64: hash,
      generation: stored.value.generation,
      updatedTs: this.deps.now(),
    };
    await this.save(credential);
    this.cachedHash = hash;
    this.attempts = 0;
    this.deps.lockState.write("unlocked");
    this.update({ credential, phase: "unlocked", cooldownUntilMs: null });
    return { ok: true };
  };

  /** Removes the credential from the service and the device; throws "app_lock.clear_failed:<kind>". */
  clearCredentialAndStorage = async (): Promise<void> => {
    const removed = await this.deps.service.remove();
    if (!removed.ok && removed.failure.kind !== "not_found") throw new Error(`app_lock.clear_failed:${removed.failure.kind}`);
    await this.deps.storage.clearBlob();
    this.forget();
    this.post("clear");
  };

  /** The user signed out: forget their credential, lock state and attempts here and in every window. */
  endSession = (): void => {
    this.session += 1;
    this.forget();
    this.post("clear");
  };

  private async hydrate(): Promise<void> {
    let credential: Credential | null = null;
    try {
      credential = parseCredential(await this.deps.storage.loadBlob());
    } catch (error) {
      console.warn("[app-lock] loadBlob failed:", error);
    }
    this.cachedHash = credential && credential.hashB64 !== "" ? credential.hashB64 : null;
    const phase: AppLockPhase = !credential ? "unconfigured" : this.deps.lockState.read() === "locked" ? "locked" : "unlocked";
    this.update({ credential, phase, hydrated: true });
  }

  private async reconcile(): Promise<void> {
    const session = this.session;
    const remote = await this.deps.service.getMetadata();
    if (session !== this.session) return;
    const local = this.snapshot.credential;
    if (remote.ok) {
      if (local?.v === 2 && local.generation === remote.value.generation) return;
      await this.adopt(remote.value);
      if (local) this.post("cache-invalidate");
      else {
        this.deps.lockState.write("unlocked");
        this.update({ phase: "unlocked" });
      }
      return;
    }
    if (remote.failure.kind !== "not_found" || !local) return;
    if (local.v === 1) {
      const migrated = await this.deps.service.set(local.saltB64, local.iterations, local.hashB64);
      if (!migrated.ok) return;
      const credential: CredentialV2 = { ...local, v: 2, generation: migrated.value.generation, updatedTs: this.deps.now() };
      this.cachedHash = local.hashB64;
      this.update({ credential });
      await this.save(credential);
      return;
    }
    await this.deps.storage.clearBlob().catch(() => {});
    this.forget();
    this.post("clear");
  }

  /** Takes the service's credential, whose hash this device does not know yet. */
  private async adopt(remote: CredentialMetadata): Promise<void> {
    const credential: CredentialV2 = {
      v: 2,
      saltB64: remote.salt,
      iterations: remote.iterations,
      hashB64: "",
      generation: remote.generation,
      updatedTs: this.deps.now(),
    };
    this.cachedHash = null;
    this.update({ credential });
    await this.save(credential);
  }

  private unlocked(hash: string): UnlockResult {
    this.attempts = 0;
    this.cachedHash = hash;
    this.deps.lockState.write("unlocked");
    this.update({ phase: "unlocked", cooldownUntilMs: null });
    this.post("unlock");
    return { ok: true };
  }

  private failedAttempt(): UnlockResult {
    this.attempts += 1;
    if (this.attempts < MAX_ATTEMPTS) return { ok: false, reason: "wrong-pin" };
    this.attempts = 0;
    this.update({ cooldownUntilMs: this.deps.now() + COOLDOWN_MS });
    return { ok: false, reason: "cooldown" };
  }

  /** Drops the credential and everything this page knew of it. */
  private forget(): void {
    this.deps.lockState.remove();
    this.resetMemory();
  }

  private resetMemory(): void {
    this.attempts = 0;
    this.cachedHash = null;
    this.update({ credential: null, phase: "unconfigured", cooldownUntilMs: null });
  }

  private async save(credential: CredentialV2): Promise<void> {
    try {
      await this.deps.storage.saveBlob(serializeCredential(credential));
    } catch (error) {
      console.warn("[app-lock] saveBlob failed:", error);
    }
  }

  private receive(type: LockMessage): void {
    if (type === "lock") {
      // A page that read no credential at its start (the PIN was set later, in another window)
      // reads the stored one now, with the stored lock state: it must not stay readable.
      if (this.snapshot.credential !== null) this.update({ phase: "locked" });
      else void this.hydrate();
    } else if (type === "unlock") {
      if (this.snapshot.phase === "locked") this.update({ phase: "unlocked" });
    } else if (type === "clear") {
      this.session += 1;
      this.resetMemory();
    } else {
      this.cachedHash = null;
      this.update({});
    }
  }

  private post(type: LockMessage): void {
    this.channel?.post(type);
  }

  private update(change: Partial<AppLockSnapshot>): void {
    const next = { ...this.snapshot, ...change };
    next.hasCachedHash = next.credential !== null && this.cachedHash !== null;
    this.snapshot = next;
    for (const l of this.listeners) l();
  }
}
