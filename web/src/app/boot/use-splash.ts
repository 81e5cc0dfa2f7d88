// The splash's life: "on" while wanted, then "out" for 240 ms while it fades, then "off" for good.
import { useEffect, useState } from "react";

export type SplashState = "on" | "out" | "off";
export const SPLASH_FADE_MS = 240;

export function useSplash(wanted: boolean): SplashState {
  const [state, setState] = useState<SplashState>(wanted ? "on" : "off");
  useEffect(() => {
    if (state === "on" && !wanted) setState("out");
    if (state !== "out") return;
    const timer = setTimeout(() => setState("off"), SPLASH_FADE_MS);
    return () => clearTimeout(timer);
  }, [state, wanted]);
  return state;
}
