// One layer of its own at the end of the body that holds the page's screen lock while mounted:
// the rest of the page is out of reach and not drawn, so the layer brings its own toasts (those
// without an action: nothing behind the lock can be run from one).
import { useLayoutEffect, useState, type ReactNode } from "react";
import { createPortal } from "react-dom";
import { isInShell } from "../../frame/native";
import { clientPlatform } from "../../frame/platform";
import { ToastHost } from "../../kit";
import { setScreenLock } from "../../kit/screen-lock";

export function LockLayer({ className, blocking, children }: { className: string; blocking?: boolean; children: ReactNode }) {
  const [element] = useState(() => Object.assign(document.createElement("div"), { className: "app-lock-layer" }));
  useLayoutEffect(() => {
    document.body.append(element);
    setScreenLock(element);
    return () => {
      setScreenLock(null);
      element.remove();
    };
  }, [element]);
  return createPortal(
    <>
      <div className={className} data-blocking-overlay={blocking || undefined}>
        {children}
      </div>
      <ToastHost desktopShell={isInShell() && clientPlatform === "desktop"} />
    </>,
    element,
  );
}
