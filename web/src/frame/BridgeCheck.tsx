// First page: shows that the shell's bridge answers a command and delivers an event.
import { useEffect, useState } from "react";
import { requestAppReady } from "./boot/app-ready";
import { emit, invoke, isInShell, listen } from "./native/bridge";

export function BridgeCheck() {
  const [version, setVersion] = useState<string>();
  const [event, setEvent] = useState<string>();
  const inShell = isInShell();

  useEffect(() => {
    if (!inShell) return;
    invoke<string>("plugin:app|version").then(setVersion, (e) => setVersion(`failed: ${String(e)}`));
    const stop = listen<{ text: string }>("bridge-check", (e) => setEvent(e.payload.text));
    requestAppReady();
    return () => void stop.then((f) => f());
  }, [inShell]);

  return (
    <main style={{ fontFamily: "sans-serif", padding: 24 }}>
      <h1>quilvane</h1>
      <p id="shell">{inShell ? "inside the shell" : "in a browser"}</p>
      {inShell && (
        <>
          <p id="version">{version ?? "…"}</p>
          <button id="send" onClick={() => void emit("bridge-check", { text: "event received" })}>
            Send an event
          </button>
          <p id="event">{event ?? ""}</p>
        </>
      )}
    </main>
  );
}
