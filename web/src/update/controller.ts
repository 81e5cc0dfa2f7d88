// The update check of one web view: scheduled and manual checks through the shell's updater, the
// download with its progress, the install and restart, and the postponement, with what it found
// remembered in local storage. AppUpdateProvider renders it.
import type { NativeUpdate, UpdateDownloadEvent } from "../frame/native";
import { UPDATE_KEYS, type UpdateManifest, type UpdateStore } from "./stored";

export type UpdateStatus = "idle" | "checking" | "available" | "postponed" | "downloading" | "ready";
export type UpdateChannel = "shell-updater" | "none";
export type UpdateErrorKind =
  "signature-invalid" | "network" | "manifest-invalid" | "disk-space" | "unknown" | "download-failed" | "install-failed";
export interface UpdateError {
  kind: UpdateErrorKind;
  message: string;
  manual: boolean;
}
export interface UpdateProgress {
  downloaded: number;
  total: number | null;
}
export interface UpdateState {
  channel: UpdateChannel;
  status: UpdateStatus;
  manifest: UpdateManifest | null;
  progress: UpdateProgress | null;
  lastError: UpdateError | null;
  lastCheckedAt: number | null;
  dialogOpen: boolean;
}

export interface UpdatePlugin {
  check(): Promise<NativeUpdate | null>;
  download(rid: number, onEvent: (e: UpdateDownloadEvent) => void): Promise<number>;
  install(updateRid: number, bytesRid: number): Promise<unknown>;
  restart(): Promise<unknown>;
}

export interface UpdateDeps {
  channel: UpdateChannel;
  plugin: UpdatePlugin;
  store: UpdateStore;
  now(): number;
}

export const FIRST_CHECK_MS = 5_000;
export const CHECK_INTERVAL_MS = 86_400_000;
export const POSTPONE_MS = 14_400_000;
export const POSTPONE_POLL_MS = 60_000;

/** The kind of a failed check, from its message. */
export function classifyCheckFailure(message: string): UpdateErrorKind {
  const m = message.toLowerCase();
  if (m.includes("signature")) return "signature-invalid";
  if (["network", "dns", "connect"].some((w) => m.includes(w))) return "network";
  if (["manifest", "json", "schema"].some((w) => m.includes(w))) return "manifest-invalid";
  if (m.includes("space") || m.includes("disk")) return "disk-space";
  return "unknown";
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : String(error));

function manifestOf(update: NativeUpdate): UpdateManifest {
  return {
    version: update.version,
    notes: update.body || "",
    pubDate: update.date || null,
    minSupportedVersion: null,
    apkUrl: null,
    sha256: null,
    size: null,
  };
}

export class AppUpdateController {
  private state: UpdateState;
  private update: NativeUpdate | null = null;
  private bytesRid: number | null = null;
  private download = 0; // the running download's number; a cancel moves it on
  private readonly listeners = new Set<() => void>();

  constructor(private readonly deps: UpdateDeps) {
    const stored = deps.store.manifest();
    const until = deps.store.number(UPDATE_KEYS.postponeUntil);
    const postponed = until !== null && until > deps.now();
    this.state = {
      channel: deps.channel,
      status: postponed ? "postponed" : stored ? "available" : "idle",
      manifest: stored,
      progress: null,
      lastError: null,
      lastCheckedAt: null,
      dialogOpen: false,
    };
  }

  getSnapshot = (): UpdateState => this.state;
  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /** The automatic checks (5 s after start, then daily) and the postponement's watch; answers the stop. */
  start(): () => void {
    const first = setTimeout(() => void this.checkNow({ manual: false }), FIRST_CHECK_MS);
    const daily = setInterval(() => void this.checkNow({ manual: false }), CHECK_INTERVAL_MS);
    const watch = setInterval(() => this.endPostponementIfDue(), POSTPONE_POLL_MS);
    return () => {
      clearTimeout(first);
      clearInterval(daily);
      clearInterval(watch);
    };
  }

  checkNow = async ({ manual }: { manual: boolean }): Promise<{ hasUpdate: boolean }> => ({
    hasUpdate: (await this.check(manual)) === "update",
  });

  startDownload = async (): Promise<void> => {
    if (this.state.status !== "available") return;
    if (!this.update) {
      try {
        const found = await this.deps.plugin.check();
        if (!this.took(found, null)) return;
      } catch (error) {
        const message = messageOf(error);
        this.set({ lastError: { kind: classifyCheckFailure(message), message, manual: true } });
        return;
      }
    }
    const update = this.update!;
    const mine = ++this.download;
    const current = () => this.download === mine;
    this.set({ status: "downloading", progress: { downloaded: 0, total: null } });
    try {
      const bytes = await this.deps.plugin.download(update.rid, (e) => {
        if (!current()) return;
        const p = this.state.progress ?? { downloaded: 0, total: null };
        if (e.event === "Started") this.set({ progress: { downloaded: 0, total: e.data.contentLength ?? null } });
        else if (e.event === "Progress") this.set({ progress: { ...p, downloaded: p.downloaded + e.data.chunkLength } });
        else if (p.total !== null) this.set({ progress: { ...p, downloaded: p.total } });
      });
      if (!current()) return;
      this.bytesRid = bytes;
      this.set({ status: "ready" });
    } catch (error) {
      if (!current()) return;
      this.set({ lastError: { kind: "download-failed", message: messageOf(error), manual: true }, status: "available" });
    }
  };

  cancelDownload = (): void => {
    this.download++;
    if (this.state.status === "downloading") this.set({ status: "available", progress: null });
  };

  applyUpdate = async (): Promise<void> => {
    if (this.state.status !== "ready" || !this.update || this.bytesRid === null) return;
    try {
      await this.deps.plugin.install(this.update.rid, this.bytesRid);
      this.deps.store.remove(UPDATE_KEYS.manifest);
      await this.deps.plugin.restart();
    } catch (error) {
      this.set({ lastError: { kind: "install-failed", message: messageOf(error), manual: true } });
    }
  };

  postpone = (): void => {
    if (this.state.status !== "available" && this.state.status !== "ready") return;
    this.deps.store.setNumber(UPDATE_KEYS.postponeUntil, this.deps.now() + POSTPONE_MS);
    this.set({ status: "postponed" });
  };

  /** The About button and the menu: opens what is known, else checks and opens or says up to date. */
  manualCheck = async (): Promise<"opened" | "up-to-date" | "none"> => {
    if (this.deps.channel === "none") return "none";
    // While a check or download runs, the dialog opens on the current state.
    const open = ["available", "ready", "checking", "downloading"];
    if (!open.includes(this.state.status)) {
      const outcome = await this.check(true);
      if (outcome === "none") return "up-to-date";
      if (outcome === "failed") return "none";
    }
    this.set({ dialogOpen: true });
    return "opened";
  };

  dismissError = (): void => this.set({ lastError: null });
  openDialog = (): void => this.set({ dialogOpen: true });
  closeDialog = (): void => this.set({ dialogOpen: false });

  private async check(manual: boolean): Promise<"update" | "none" | "failed" | "busy"> {
    if (this.deps.channel === "none") return "none";
    // One check or download at a time, before the automatic shortcut below can change the status.
    if (this.state.status === "checking" || this.state.status === "downloading") return "busy";
    const { store, now } = this.deps;
    if (!manual) {
      const until = store.number(UPDATE_KEYS.postponeUntil);
      if (until !== null && until > now()) return "none";
      const last = store.number(UPDATE_KEYS.lastCheck);
      if (last !== null && now() - last < CHECK_INTERVAL_MS) {
        const stored = store.manifest();
        if (!stored) return "none";
        this.set({ manifest: stored, status: "available" });
        return "update";
      }
    }
    this.set({ status: "checking", lastError: null });
    try {
      const found = await this.deps.plugin.check();
      const at = now();
      store.setNumber(UPDATE_KEYS.lastCheck, at);
      return this.took(found, at) ? "update" : "none";
    } catch (error) {
      const message = messageOf(error);
      this.set({
        lastError: { kind: classifyCheckFailure(message), message, manual },
        status: store.manifest() ? "available" : "idle",
      });
      return "failed";
    }
  }

  private endPostponementIfDue(): void {
    if (this.state.status !== "postponed") return;
    const until = this.deps.store.number(UPDATE_KEYS.postponeUntil);
    if (until !== null && until > this.deps.now()) return;
    const stored = this.deps.store.manifest();
    this.set(stored ? { manifest: stored, status: "available" } : { manifest: null, status: "idle" });
  }

  /** Takes a check's answer: holds and stores an update, or forgets the stored one. */
  private took(found: NativeUpdate | null, checkedAt: number | null): boolean {
    const { store } = this.deps;
    const at = checkedAt === null ? {} : { lastCheckedAt: checkedAt };
    if (!found) {
      store.remove(UPDATE_KEYS.manifest);
      this.update = null;
      this.set({ ...at, manifest: null, status: "idle" });
      return false;
    }
    this.update = found;
    this.bytesRid = null;
    const manifest = manifestOf(found);
    store.setManifest(manifest);
    if (checkedAt !== null) store.remove(UPDATE_KEYS.postponeUntil);
    this.set({ ...at, manifest, status: checkedAt === null ? this.state.status : "available" });
    return true;
  }

  private set(change: Partial<UpdateState>): void {
    this.state = { ...this.state, ...change };
    for (const l of this.listeners) l();
  }
}
