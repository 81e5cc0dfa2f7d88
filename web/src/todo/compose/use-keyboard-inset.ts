// The height the on-screen keyboard covers at the bottom of the window, followed while `active`.
import { useEffect, useState } from "react";

export function useKeyboardInset(active: boolean): number {
  const [inset, setInset] = useState(0);
  useEffect(() => {
    const view = typeof window !== "undefined" ? window.visualViewport : null;
    if (!active || !view) return;
    const measure = () => setInset(Math.max(0, Math.round(window.innerHeight - view.height - view.offsetTop)));
    measure();
    view.addEventListener("resize", measure);
    return () => view.removeEventListener("resize", measure);
  }, [active]);
  return inset;
}
