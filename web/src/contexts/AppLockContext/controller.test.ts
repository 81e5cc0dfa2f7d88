import { afterEach, describe, expect, it, vi } from "vitest";
import { hashPin, newSaltB64 } from "../../utils/app-lock-crypto";
import { openLockChannel, type LockMessage } from "./channel";
import { AppLockController, COOLDOWN_MS, type AppLockDeps } from "./controller";
import { parseCredential, serializeCredential, type CredentialV2 } from "./credential";
import type { PersistedLock } from "./lock-state";
import type { AppLockService, ServiceFailure, ServiceResult } from "./service";

const PIN = "135790";
const SALT = Buffer.alloc(32, 3).toString("base64");
const HASH = await hashPin(PIN, SALT, 1);

const ok = <T>(value: T): ServiceResult<T> => ({ ok: true, value });
const no = (failure: ServiceFailure): ServiceResult<never> => ({ ok: false, failure });
const v2 = (over: Partial<CredentialV2> = {}): CredentialV2 => ({
  v: 2,
  saltB64: SALT,
  iterations: 1,
  hashB64: HASH,
  generation: 4,
  updatedTs: 1,
  ...over,
});

/** A page's surroundings: its blob, its persisted lock state, a scripted service and the clock. */
function page(options: { blob?: string | null; lock?: PersistedLock; service?: Partial<AppLockService>; channel?: boolean } = {}) {
  const world = {
    blob: options.blob ?? null,
    lock: (options.lock ?? null) as PersistedLock | null,
    now: 1_000_000,
    posted: [] as LockMessage[],
    saves: 0,
  };
  const service: AppLockService = {
    getMetadata: async () => no({ kind: "network" }),
    set: async () => ok({ generation: 9 }),
    verify: async () => ok({ ok: true, generation: 4 }),
    remove: async () => ok(null),
    ...options.service,
  };
  const deps: AppLockDeps = {
    storage: {
      loadBlob: async () => world.blob,
      saveBlob: async (t) => void ((world.blob = t), world.saves++),
      clearBlob: async () => void (world.blob = null),
    },
    service,
    lockState: {
      read: () => (world.lock === "locked" ? "locked" : "unlocked"),
      write: (s) => void (world.lock = s),
      remove: () => void (world.lock = null),
    },
    openChannel: options.channel ? openLockChannel : (receive) => ({ post: (t) => void world.posted.push(t), close() {}, receive }),
    hash: hashPin,
    newSalt: newSaltB64,
    now: () => world.now,
  };
  const lock = new AppLockController(deps);
  return { lock, world, service, state: () => lock.getSnapshot() };
}

describe("hydration", () => {
  it.each([
    ["no blob", null, undefined, "unconfigured"],
    ["an empty blob", "", undefined, "unconfigured"],
    ["a blob that is not JSON", "{", undefined, "unconfigured"],
    ["generation 0", serializeCredential(v2({ generation: 0 })), undefined, "unconfigured"],
    ["an empty salt", serializeCredential(v2({ saltB64: "" })), undefined, "unconfigured"],
    ["a credential, persisted locked", serializeCredential(v2()), "locked", "locked"],
    ["a credential, nothing persisted", serializeCredential(v2()), undefined, "unlocked"],
    ["a version 1 credential", JSON.stringify({ v: 1, saltB64: SALT, iterations: 1, hashB64: HASH }), "locked", "locked"],
  ] as const)("%s gives %s", async (_, blob, persisted, phase) => {
    const p = page({ blob, lock: persisted });
    await p.lock.start();
    expect(p.state()).toMatchObject({ hydrated: true, phase });
  });

  it("a load that fails leaves the page unconfigured", async () => {
    const p = page();
    (p.lock as unknown as { deps: AppLockDeps }).deps.storage.loadBlob = async () => Promise.reject(new Error("disk"));
    await p.lock.start();
    expect(p.state()).toMatchObject({ hydrated: true, phase: "unconfigured" });
  });
});

describe("unlock", () => {
  async function locked(service?: Partial<AppLockService>, blob = serializeCredential(v2())) {
    const p = page({ blob, lock: "locked", service });
    await p.lock.start();
    return p;
  }

  it("five wrong PINs answer wrong-pin four times, then cooldown; during it nothing counts; after it the count starts at 0", async () => {
    const p = await locked();
    const reasons = [];
    for (let i = 0; i < 5; i++) reasons.push((await p.lock.unlock("000000")).reason);
    expect(reasons).toEqual(["wrong-pin", "wrong-pin", "wrong-pin", "wrong-pin", "cooldown"]);
    expect(p.lock.getCooldownRemainingMs()).toBe(COOLDOWN_MS);
    p.world.now += COOLDOWN_MS - 1;
    expect(await p.lock.unlock(PIN)).toEqual({ ok: false, reason: "cooldown" });
    p.world.now += 1;
    expect(p.lock.getCooldownRemainingMs()).toBe(0);
    for (let i = 0; i < 4; i++) expect((await p.lock.unlock("000000")).reason).toBe("wrong-pin");
    expect(await p.lock.unlock(PIN)).toEqual({ ok: true });
    expect(p.state().phase).toBe("unlocked");
    expect(p.world.lock).toBe("unlocked");
    expect(p.world.posted).toContain("unlock");
  });

  it.each(["12345", "1234567", "12345a"])("an invalid PIN %j is refused without counting", async (pin) => {
    const p = await locked();
    for (let i = 0; i < 6; i++) expect(await p.lock.unlock(pin)).toEqual({ ok: false, reason: "wrong-pin" });
    expect(p.lock.getCooldownRemainingMs()).toBe(0);
  });

  it("a PIN with blanks around it unlocks", async () => {
    const p = await locked();
    expect(await p.lock.unlock(`  ${PIN} `)).toEqual({ ok: true });
  });

  it("in the unlocked phase answers wrong-pin", async () => {
    const p = page({ blob: serializeCredential(v2()) });
    await p.lock.start();
    expect(await p.lock.unlock(PIN)).toEqual({ ok: false, reason: "wrong-pin" });
  });

  it("the first unlock of an adopted credential asks the service, later ones are local until cache-invalidate", async () => {
    const verify = vi.fn(async () => ok({ ok: true, generation: 5 }));
    const p = await locked({ verify }, serializeCredential(v2({ hashB64: "" })));
    expect(p.state().hasCachedHash).toBe(false);
    expect(await p.lock.unlock(PIN)).toEqual({ ok: true });
    expect(verify).toHaveBeenCalledWith(HASH);
    expect(parseCredential(p.world.blob)).toMatchObject({ hashB64: HASH, generation: 5 });
    p.lock.lock();
    expect(await p.lock.unlock(PIN)).toEqual({ ok: true });
    expect(verify).toHaveBeenCalledTimes(1);
    (p.lock as unknown as { receive(t: LockMessage): void }).receive("cache-invalidate");
    p.lock.lock();
    await p.lock.unlock(PIN);
    expect(verify).toHaveBeenCalledTimes(2);
  });

  it.each([
    [
      "rate_limited",
      no({ kind: "rate_limited", retryAfterSeconds: 7 }),
      { ok: false, reason: "rate-limited", retryAfterSeconds: 7 },
      "locked",
    ],
    ["network", no({ kind: "network" }), { ok: false, reason: "network" }, "locked"],
    ["pepper_missing", no({ kind: "pepper_missing" }), { ok: false, reason: "network" }, "locked"],
    ["unknown", no({ kind: "unknown", message: "x" }), { ok: false, reason: "network" }, "locked"],
    ["not_found", no({ kind: "not_found" }), { ok: false, reason: "needs-online" }, "unconfigured"],
    ["ok false", ok({ ok: false, generation: 4 }), { ok: false, reason: "wrong-pin" }, "locked"],
  ] as const)("a service verification answering %s", async (_, answer, result, phase) => {
    const p = await locked({ verify: async () => answer as never }, serializeCredential(v2({ hashB64: "" })));
    // Only a wrong PIN counts: the fifth attempt of a failing service still answers the same.
    const tries = phase === "unconfigured" ? 1 : 5;
    for (let i = 0; i < tries; i++)
      expect(await p.lock.unlock(PIN)).toEqual(i === 4 && answer.ok ? { ok: false, reason: "cooldown" } : result);
    expect(p.state().phase).toBe(phase);
    if (phase === "unconfigured") expect([p.world.blob, p.world.lock, p.world.posted.at(-1)]).toEqual([null, null, "clear"]);
  });
});

describe("reconciliation", () => {
  it("adopts the service's credential when the device has none, unlocked and without a hash", async () => {
    const p = page({ service: { getMetadata: async () => ok({ salt: SALT, iterations: 600000, generation: 3 }) } });
    await p.lock.start();
    expect(p.state()).toMatchObject({ phase: "unlocked", hasCachedHash: false });
    expect(parseCredential(p.world.blob)).toEqual({
      v: 2,
      saltB64: SALT,
      iterations: 600000,
      hashB64: "",
      generation: 3,
      updatedTs: 1_000_000,
    });
    expect(p.world.lock).toBe("unlocked");
  });

  it("replaces a credential of another generation, keeps the phase and tells the other pages", async () => {
    const p = page({
      blob: serializeCredential(v2()),
      lock: "locked",
      service: { getMetadata: async () => ok({ salt: SALT, iterations: 1, generation: 5 }) },
    });
    await p.lock.start();
    expect(p.state()).toMatchObject({ phase: "locked", hasCachedHash: false });
    expect(parseCredential(p.world.blob)).toMatchObject({ hashB64: "", generation: 5 });
    expect(p.world.posted).toEqual(["cache-invalidate"]);
  });

  it("leaves the same generation alone", async () => {
    const p = page({
      blob: serializeCredential(v2()),
      service: { getMetadata: async () => ok({ salt: "AAAA", iterations: 1, generation: 4 }) },
    });
    await p.lock.start();
    expect(p.world.saves).toBe(0);
    expect(p.state().hasCachedHash).toBe(true);
  });

  it("migrates a version 1 credential the service does not have, and its PIN keeps working", async () => {
    const set = vi.fn(async () => ok({ generation: 2 }));
    const p = page({
      blob: JSON.stringify({ v: 1, saltB64: SALT, iterations: 1, hashB64: HASH }),
      lock: "locked",
      service: { getMetadata: async () => no({ kind: "not_found" }), set },
    });
    await p.lock.start();
    expect(set).toHaveBeenCalledWith(SALT, 1, HASH);
    expect(parseCredential(p.world.blob)).toEqual({
      v: 2,
      saltB64: SALT,
      iterations: 1,
      hashB64: HASH,
      generation: 2,
      updatedTs: 1_000_000,
    });
    expect(await p.lock.unlock(PIN)).toEqual({ ok: true });
  });

  it("clears a version 2 credential removed on another device", async () => {
    const p = page({ blob: serializeCredential(v2()), lock: "locked", service: { getMetadata: async () => no({ kind: "not_found" }) } });
    await p.lock.start();
    expect(p.state()).toMatchObject({ phase: "unconfigured", credential: null });
    expect([p.world.blob, p.world.lock, p.world.posted]).toEqual([null, null, ["clear"]]);
  });

  it.each(["network", "pepper_missing"] as const)("changes nothing on %s", async (kind) => {
    const p = page({ blob: serializeCredential(v2()), lock: "locked", service: { getMetadata: async () => no({ kind }) } });
    await p.lock.start();
    expect(p.state()).toMatchObject({ phase: "locked", hasCachedHash: true });
    expect(p.world.saves).toBe(0);
  });
});

describe("lock, configurePin and removal", () => {
  it("lock acts only when unlocked", async () => {
    const p = page();
    await p.lock.start();
    p.lock.lock();
    expect(p.state().phase).toBe("unconfigured");
    expect(p.world.posted).toEqual([]);
  });

  it("configurePin stores a new 600,000-iteration credential, unlocked, without telling the other pages", async () => {
    const set = vi.fn(async () => ok({ generation: 11 }));
    const p = page({ service: { set } });
    await p.lock.start();
    expect(await p.lock.configurePin("24680")).toEqual({ ok: false, reason: "unknown" });
    expect(await p.lock.configurePin("246802")).toEqual({ ok: true });
    const stored = parseCredential(p.world.blob) as CredentialV2;
    expect(stored).toMatchObject({ v: 2, iterations: 600000, generation: 11 });
    expect(stored.hashB64).toBe(await hashPin("246802", stored.saltB64, 600000));
    expect(set).toHaveBeenCalledWith(stored.saltB64, 600000, stored.hashB64);
    expect(p.state()).toMatchObject({ phase: "unlocked", hasCachedHash: true });
    expect(p.world.posted).toEqual([]);
    p.lock.lock();
    expect(await p.lock.unlock("246802")).toEqual({ ok: true });
  });

  it.each([
    ["pepper_missing", "pepper-missing"],
    ["rate_limited", "rate-limited"],
    ["network", "network"],
    ["not_found", "unknown"],
  ] as const)("configurePin failing with %s answers %s and changes nothing", async (kind, reason) => {
    const p = page({ service: { set: async () => no(kind === "rate_limited" ? { kind, retryAfterSeconds: 1 } : { kind }) } });
    await p.lock.start();
    expect(await p.lock.configurePin("246802")).toEqual({ ok: false, reason });
    expect([p.world.blob, p.state().phase]).toEqual([null, "unconfigured"]);
  });

  it("clearCredentialAndStorage fails with the kind and changes nothing, or clears everything", async () => {
    const remove = vi.fn(async (): Promise<ServiceResult<null>> => no({ kind: "network" }));
    const p = page({ blob: serializeCredential(v2()), lock: "locked", service: { remove } });
    await p.lock.start();
    await expect(p.lock.clearCredentialAndStorage()).rejects.toThrow("app_lock.clear_failed:network");
    expect(p.state().phase).toBe("locked");
    remove.mockResolvedValueOnce(no({ kind: "not_found" }));
    await p.lock.clearCredentialAndStorage();
    expect(p.state()).toMatchObject({ phase: "unconfigured", credential: null });
    expect([p.world.blob, p.world.lock, p.world.posted]).toEqual([null, null, ["clear"]]);
  });
});

describe("the cross-window channel", () => {
  const pages: ReturnType<typeof page>[] = [];
  afterEach(() => pages.splice(0).forEach((p) => p.lock.stop()));

  async function windows(n: number) {
    const blob = serializeCredential(v2());
    for (let i = 0; i < n; i++) {
      const p = page({ blob, channel: true });
      await p.lock.start();
      pages.push(p);
    }
    return pages;
  }
  const settle = () => new Promise((r) => setTimeout(r, 20));

  it("a lock in one window locks the others; an unlock unlocks them; a removal clears them", async () => {
    const [main, quick, note] = await windows(3);
    main!.lock.lock();
    await settle();
    expect([main, quick, note].map((p) => p!.state().phase)).toEqual(["locked", "locked", "locked"]);
    expect(quick!.world.lock).toBeNull(); // the receiver persists nothing
    expect(await main!.lock.unlock(PIN)).toEqual({ ok: true });
    await settle();
    expect([main, quick, note].map((p) => p!.state().phase)).toEqual(["unlocked", "unlocked", "unlocked"]);
    await note!.lock.clearCredentialAndStorage();
    await settle();
    expect([main, quick, note].map((p) => p!.state().phase)).toEqual(["unconfigured", "unconfigured", "unconfigured"]);
  });

  it("a window that started before the PIN was set reads the stored credential on a lock and locks too", async () => {
    const quick = page({ channel: true });
    await quick.lock.start();
    pages.push(quick);
    expect(quick.state().phase).toBe("unconfigured");
    const main = page({ blob: serializeCredential(v2()), channel: true });
    await main.lock.start();
    pages.push(main);
    quick.world.blob = main.world.blob;
    main.lock.lock();
    quick.world.lock = main.world.lock; // the windows share the stored lock state
    await vi.waitFor(() => expect(quick.state().phase).toBe("locked"));
  });

  it("messages of another shape are ignored", async () => {
    const [main] = await windows(1);
    const stranger = new BroadcastChannel("quilvane-app-lock");
    stranger.postMessage({ type: "explode" });
    stranger.postMessage("lock");
    await settle();
    stranger.close();
    expect(main!.state().phase).toBe("unlocked");
  });
});
