// What starts in the main window when a user is signed in: inside the shell the user becomes the
// sync user with a device id and the first full download runs once; the triggers are installed
// everywhere; a first cycle follows, and "Sync now" starts one at once. Signing out or changing the user stops the triggers and
// clears the sync user.
import type { SyncTriggers } from "./triggers";

export const FIRST_CYCLE_DELAY_MS = 800;

export interface SignedInSyncDeps {
  inShell(): boolean;
  triggers: Pick<SyncTriggers, "setSyncUserName" | "installSyncTriggers" | "stopSyncTriggers" | "scheduleSync">;
  getDeviceId(user: string): Promise<string>;
  /** The first full download; answers whether it changed data. */
  initialSync(user: string): Promise<boolean>;
  /** Whether the mirror was asked for its user before one was set. */
  askedForUserEarly(): boolean;
  invalidateMemoLists(): void;
  /** Where "Sync now" (menu, shortcut) finds how to start a cycle at once; undefined takes it back. */
  registerSyncStarter(start: (() => void) | undefined): void;
}

export function createSignedInSync(deps: SignedInSyncDeps) {
  const started = new Set<string>();
  let running: Promise<unknown> = Promise.resolve();

  /** The first full download of the user, once per page and never two at a time; answers whether data changed. */
  function firstSyncOnce(user: string): Promise<boolean> {
    if (started.has(user)) return Promise.resolve(false);
    started.add(user);
    const run = running.then(() =>
      deps.initialSync(user).catch((error) => {
        console.warn("[offline] initialSync failed, will retry on next launch", error);
        return true;
      }),
    );
    running = run;
    return run;
  }

  return function start(user: string): () => void {
    let stopped = false;
    if (deps.inShell()) {
      deps.triggers.setSyncUserName(user);
      deps.getDeviceId(user).catch((error) => console.warn("[sync] device id failed", error));
    }
    deps.triggers.installSyncTriggers();
    if (deps.inShell()) {
      deps.registerSyncStarter(() => deps.triggers.scheduleSync(0));
      void firstSyncOnce(user).then((changed) => {
        if (changed || deps.askedForUserEarly()) deps.invalidateMemoLists();
        if (!stopped) deps.triggers.scheduleSync(FIRST_CYCLE_DELAY_MS);
      });
    }
    return () => {
      stopped = true;
      if (deps.inShell()) deps.registerSyncStarter(undefined);
      deps.triggers.stopSyncTriggers();
      deps.triggers.setSyncUserName("");
    };
  };
}
