// A note window is created hidden: its page shows it once, after two frames or 300 ms, whichever comes first.
import { useEffect, useRef } from "react";
import { revealNoteWindow } from "../../frame/native";

const REVEAL_MS = 300;
let sent = false;

export function useNoteWindowReveal(signedOut: boolean): void {
  const signedOutRef = useRef(signedOut);
  signedOutRef.current = signedOut;
  useEffect(() => {
    let gone = false;
    const reveal = () => {
      if (gone || sent || signedOutRef.current) return;
      sent = true;
      void revealNoteWindow().catch(() => {});
    };
    const timer = setTimeout(reveal, REVEAL_MS);
    const frame = requestAnimationFrame(() => requestAnimationFrame(reveal));
    return () => {
      gone = true;
      clearTimeout(timer);
      cancelAnimationFrame(frame);
    };
  }, []);
}
