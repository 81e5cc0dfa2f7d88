// Holds the page behind the splash while a signed-in session starts, and starts it once.
import { useEffect, useRef, type ReactNode } from "react";
import type { BootSession } from "../../frame/session";
import { isAuthRoute } from "../../kit/routes";
import { useSignedInStart } from "./signed-in";
import { SplashScreen } from "./SplashScreen";
import { useRoutePath } from "./use-route-path";
import { useSplash } from "./use-splash";

export function InitGate(props: { session: BootSession; noteWindow: boolean; hashRouting: boolean; children: ReactNode }) {
  const { session, noteWindow, children } = props;
  const path = useRoutePath(props.hashRouting);
  const authRoute = isAuthRoute(path);
  const started = useRef(false);
  useEffect(() => {
    if (started.current) return;
    started.current = true;
    session.initialize();
  }, [session]);
  useSignedInStart(noteWindow ? undefined : session.signedInUser);

  const splash = useSplash(!authRoute && !noteWindow && session.hasAccessToken && !session.initialized);
  const starting = !session.initialized && (authRoute || !session.hasAccessToken);
  if (!starting && splash === "on") return <SplashScreen fading={false} />;
  // One shape while the session starts and after: the page keeps its state when the start is over.
  return (
    <>
      {children}
      {!starting && splash === "out" && <SplashScreen fading />}
    </>
  );
}
