// The three window buttons at the right end of a note window's header.
import { useEffect, useState } from "react";
import { closeWindow, isWindowMaximized, minimizeWindow, onWindowResized, toggleMaximizeWindow, type Unlisten } from "../../frame/native";
import { useT } from "../../kit";

function useMaximized(): boolean {
  const [maximized, setMaximized] = useState(false);
  useEffect(() => {
    let gone = false;
    let unlisten: Unlisten | undefined;
    const read = () =>
      void isWindowMaximized().then(
        (m) => !gone && setMaximized(m),
        () => {},
      );
    read();
    onWindowResized(read).then(
      (remove) => (gone ? remove() : (unlisten = remove)),
      () => {},
    );
    return () => {
      gone = true;
      unlisten?.();
    };
  }, []);
  return maximized;
}

const glyph = {
  width: 11,
  height: 11,
  viewBox: "0 0 10 10",
  fill: "none",
  stroke: "currentColor",
  strokeWidth: 1.25,
  "aria-hidden": true,
} as const;

export function NoteWindowControls() {
  const t = useT();
  const maximized = useMaximized();
  return (
    <div className="note-window-controls">
      <button
        type="button"
        className="note-window-control"
        aria-label={t("window.minimize")}
        onClick={() => void minimizeWindow().catch(() => {})}
      >
        <svg {...glyph}>
          <path d="M0 5h10" />
        </svg>
      </button>
      <button
        type="button"
        className="note-window-control"
        aria-label={t(maximized ? "window.restore" : "window.maximize")}
        onClick={() => void toggleMaximizeWindow().catch(() => {})}
      >
        <svg {...glyph}>
          {maximized ? (
            <>
              <rect x="0.5" y="2.5" width="7" height="7" rx="1" />
              <path d="M2.5 2.5V1.5a1 1 0 0 1 1-1h5a1 1 0 0 1 1 1v5a1 1 0 0 1-1 1h-1" />
            </>
          ) : (
            <rect x="0.5" y="0.5" width="9" height="9" />
          )}
        </svg>
      </button>
      <button
        type="button"
        className="note-window-control"
        data-close
        aria-label={t("common.close")}
        onClick={() => void closeWindow().catch(() => {})}
      >
        <svg {...glyph}>
          <path d="M0 0l10 10M10 0L0 10" />
        </svg>
      </button>
    </div>
  );
}
