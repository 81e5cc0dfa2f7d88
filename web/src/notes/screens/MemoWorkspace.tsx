// The memo workspace: a memo list page with the side pane beside it. The pane shows the memo named by
// the address parameter "memo" (its uid), the voice capture while "voice" is "1", or a composer for a
// new memo after "desktop-new-memo" (with voice, the capture starts instead where one is registered).
// While mounted it marks the document root with "data-desktop-pane-host" (new rarid are then
// composed here, not in the quick-memo dialog), tells the frame the pane's width and registers its
// pane controller.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import { useSearchParams } from "react-router";
import { useT } from "../../kit";
import { memoNamePrefix } from "../content";
import { MemoComposer } from "../editor";
import { useNewMemoStart } from "../templates";
import { ObjectPane } from "./ObjectPane";
import { OpenMemoProvider } from "./open-memo";
import { registerPane, type PaneController } from "./pane-registry";
import { voiceCaptureSlot } from "./voice-capture-slot";
import type { RailTab } from "./PaneRail";

export const PANE_HOST_ATTRIBUTE = "data-desktop-pane-host";
export const DESKTOP_NEW_MEMO = "desktop-new-memo";
const PANE_WIDTH = "440px";
const PANE_DRAFT_KEY = "pane-memo-editor";
const FILTER_PARAM = "filter";

const uidOf = (name: string) => (name.startsWith(memoNamePrefix) ? name.slice(memoNamePrefix.length) : name);

function usePaneController(): PaneController {
  const [params, setParams] = useSearchParams();
  const current = useRef(params);
  current.current = params;
  return useMemo<PaneController>(() => {
    const edit = (change: (p: URLSearchParams) => void, replace = false) => {
      const next = new URLSearchParams(current.current);
      change(next);
      setParams(next, { replace });
    };
    return {
      openVoicePane: () => {
        const p = current.current;
        const paneWasOpen = p.has("memo") || p.get("voice") === "1";
        edit((next) => {
          next.set("voice", "1");
          ["memo", "hl", "desk"].forEach((k) => next.delete(k));
        }, paneWasOpen);
      },
      closeVoicePane: () => edit((next) => next.delete("voice")),
      openInPane: (name, highlight, options) =>
        edit((next) => {
          next.set("memo", uidOf(name));
          if (highlight) next.set("hl", highlight);
          else next.delete("hl");
          next.delete("voice");
          if (options?.clearFilters) next.delete(FILTER_PARAM);
        }),
    };
  }, [setParams]);
}

export function MemoWorkspace({ children }: { children: ReactNode }) {
  const t = useT();
  const [params, setParams] = useSearchParams();
  const controller = usePaneController();
  // A new memo being composed, with dictation started at once when voice was asked for.
  const [composing, setComposing] = useState<false | { voice: boolean }>(false);
  const [rail, setRail] = useState<{ open: boolean; tab: RailTab }>({ open: false, tab: "relations" });
  const uid = params.get("memo") ?? "";
  const paneName = uid ? memoNamePrefix + uid : "";
  const voice = voiceCaptureSlot();
  const voicePane = voice !== null && paneName === "" && params.get("voice") === "1";
  const paneOpen = composing !== false || paneName !== "" || voicePane;

  useEffect(() => {
    registerPane(controller);
    return () => registerPane(null);
  }, [controller]);

  useEffect(() => {
    const root = document.documentElement;
    root.setAttribute(PANE_HOST_ATTRIBUTE, "");
    const compose = (event: Event) => {
      const wantsVoice = (event as CustomEvent<{ voice?: boolean } | undefined>).detail?.voice === true;
      if (wantsVoice && voiceCaptureSlot()?.startFromEntry()) return;
      setComposing({ voice: wantsVoice });
    };
    window.addEventListener(DESKTOP_NEW_MEMO, compose);
    return () => {
      root.removeAttribute(PANE_HOST_ATTRIBUTE);
      window.removeEventListener(DESKTOP_NEW_MEMO, compose);
    };
  }, []);

  useEffect(() => {
    if (!paneOpen) return;
    const root = document.documentElement;
    root.style.setProperty("--workspace-object-width", PANE_WIDTH);
    // The pane's header holds its buttons at the top right: toasts keep to the bottom, beside the pane.
    root.style.setProperty("--toast-inset-right", `calc(var(--workspace-gutter, 24px) + ${PANE_WIDTH})`);
    root.dataset.toastCorner = "bottom-right";
    return () => {
      root.style.removeProperty("--workspace-object-width");
      root.style.removeProperty("--toast-inset-right");
      delete root.dataset.toastCorner;
    };
  }, [paneOpen]);

  const open = useCallback(
    (name: string) => {
      setComposing(false);
      if (name !== paneName) controller.openInPane(name);
    },
    [controller, paneName],
  );
  const closePane = useCallback(() => {
    setComposing(false);
    setParams(
      (current) => {
        const next = new URLSearchParams(current);
        ["memo", "hl"].forEach((k) => next.delete(k));
        return next;
      },
      { replace: true },
    );
  }, [setParams]);
  const start = useNewMemoStart(PANE_DRAFT_KEY);
  const chooseTab = (tab: RailTab) => setRail((r) => ({ open: tab !== r.tab || !r.open, tab }));

  return (
    <OpenMemoProvider open={open}>
      <div className="memo-workspace" data-pane-open={paneOpen || undefined}>
        <div className="memo-workspace-main">{children}</div>
        {paneOpen && (
          <aside className="memo-workspace-pane" aria-label={t("memo-pane.label")}>
            {composing !== false ? (
              <div className="object-pane" data-form="pane">
                <header className="object-pane-header">
                  <h2 className="object-pane-title">{t("memo-pane.new-memo")}</h2>
                  <button type="button" aria-label={t("common.close")} onClick={closePane}>
                    ×
                  </button>
                </header>
                <MemoComposer
                  cacheKey={PANE_DRAFT_KEY}
                  {...(composing.voice ? {} : start)}
                  autoFocus
                  autoStartVoiceEdit={composing.voice}
                  fullHeight
                  onSaved={() => setComposing(false)}
                  onCancel={() => setComposing(false)}
                />
              </div>
            ) : voicePane ? (
              <voice.Pane />
            ) : (
              <ObjectPane
                memoName={paneName}
                rail={rail.open ? "push" : "off"}
                railTab={rail.tab}
                railButtonPressed={rail.open && rail.tab === "relations"}
                onRailTab={chooseTab}
                onClose={closePane}
                onGone={closePane}
                headerEnd={voice && <voice.Pill />}
              />
            )}
          </aside>
        )}
      </div>
    </OpenMemoProvider>
  );
}
