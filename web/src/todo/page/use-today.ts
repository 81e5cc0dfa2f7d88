// The page's today: local midnight, computed again when the window gains focus or the page becomes
// visible, and replaced only when the calendar date has changed.
import { useEffect, useState } from "react";
import { formatLocalDate } from "../dates";

export const midnightOf = (time: Date): Date => new Date(time.getFullYear(), time.getMonth(), time.getDate());

export function useToday(clock: () => Date = () => new Date()): Date {
  const [today, setToday] = useState(() => midnightOf(clock()));
  useEffect(() => {
    const check = () => {
      const next = midnightOf(clock());
      setToday((current) => (formatLocalDate(current) === formatLocalDate(next) ? current : next));
    };
    const visible = () => document.visibilityState === "visible" && check();
    window.addEventListener("focus", check);
    document.addEventListener("visibilitychange", visible);
    return () => {
      window.removeEventListener("focus", check);
      document.removeEventListener("visibilitychange", visible);
    };
  }, [clock]);
  return today;
}
