// This page's mirror on the session's memo client and this engine, and the signed-in start of the
// window that synchronises.
import { registerSyncStarter } from "../../frame/menu";
import { queryClient } from "../../frame/state";
import { configureLocalMirror, isLocalFirst } from "../local";
import { memoServiceCalls } from "../local/memo-service-client";
import { memoServiceClient } from "../../frame/service/session/clients";
import { signedInUserName } from "../../frame/session/signed-in-user";
import { syncCaches } from "./caches";
import { getDeviceId } from "./device-id";
import { connectLocalMirror, firstDownload, triggers } from "./page";
import { createSignedInSync } from "./signed-in-start";

let askedForUserEarly = false;

/** Connects the mirror of this page: its user is the session's; a request before the session has one is remembered. */
export function connectPageMirror(): void {
  configureLocalMirror({
    service: memoServiceCalls(memoServiceClient),
    currentUser: () => {
      const user = signedInUserName();
      if (!user) askedForUserEarly = true;
      return user;
    },
  });
  connectLocalMirror();
}

export const startSignedInSync = createSignedInSync({
  inShell: isLocalFirst,
  triggers,
  getDeviceId,
  initialSync: firstDownload.initialSync,
  askedForUserEarly: () => askedForUserEarly,
  invalidateMemoLists: syncCaches(queryClient).memoLists,
  registerSyncStarter,
});
