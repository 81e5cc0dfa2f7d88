// While a user is signed in, every press, key, wheel turn and touch on the visible page reports the module in use.
import { useEffect, useState } from "react";
import { useAuth } from "./auth-context";
import { createActivityReporter, moduleOfEvent } from "./activity";

const EVENTS = ["pointerdown", "keydown", "wheel", "touchstart"] as const;

function routePath(): string {
  return window.location.hash ? window.location.hash.slice(1) || "/" : window.location.pathname;
}

export function ActivityReporter() {
  const signedIn = useAuth().currentUser !== undefined;
  const [report] = useState(() => createActivityReporter());
  useEffect(() => {
    if (!signedIn) return;
    const onActivity = (e: Event) => {
      if (document.visibilityState === "visible") report(moduleOfEvent(e.target, routePath()));
    };
    const options = { capture: true, passive: true };
    for (const name of EVENTS) document.addEventListener(name, onActivity, options);
    return () => {
      for (const name of EVENTS) document.removeEventListener(name, onActivity, options);
    };
  }, [signedIn, report]);
  return null;
}
