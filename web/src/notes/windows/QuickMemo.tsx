// The page of the quick-memo window: a title bar and the composer, for writing one memo quickly.
import { useCallback, useEffect, useState } from "react";
import { useCanLock } from "../../contexts/AppLockContext";
import { useDesktopMenuState, useMenuActionListener } from "../../frame/menu";
import { hideWindow, isInShell } from "../../frame/native";
import { isMacDesktop } from "../../frame/platform";
import { useAuth } from "../../frame/session";
import { useT } from "../../kit";
import { MemoComposer } from "../editor";
import { useNewMemoStart } from "../templates";
import { canManualSync } from "../sync";
import { useQuickMemoSession } from "./useQuickMemoSession";
import { usePin } from "./usePin";
import { useShownGate } from "./useShownGate";
import { useThemeFollow } from "./useThemeFollow";
import "./windows.css";

const QUICK_MEMO_DRAFT_KEY = "quick-memo";
const SIGNED_OUT_TEXT = "请先在主窗口登录";

const hide = () => void hideWindow().catch(() => {});

export function QuickMemo() {
  const t = useT();
  const inShell = isInShell();
  const glass = inShell && isMacDesktop();
  const shown = useShownGate();
  const { ready } = useQuickMemoSession(shown);
  const { isInitialized, currentUser } = useAuth();
  const [pinned, togglePin] = usePin(inShell);
  const [session, setSession] = useState(0);
  // Each memo saved here makes the next one start from the default template again.
  const start = useNewMemoStart(QUICK_MEMO_DRAFT_KEY, session);

  useMenuActionListener();
  const canLock = useCanLock();
  useDesktopMenuState({
    sidebarCollapsed: false,
    canToggleSidebar: false,
    canLockScreen: canLock,
    canManualSync: navigator.onLine && canManualSync(),
    enabled: shown,
  });
  useEffect(() => document.documentElement.setAttribute("data-shell", ""), []);
  useThemeFollow(isInitialized && currentUser !== undefined);

  const onSaved = useCallback(() => {
    setSession((n) => n + 1);
    if (!pinned) hide();
  }, [pinned]);

  if (!shown || !ready || !isInitialized) return <div className="quick-memo-blank" />;
  if (!currentUser) return <div className="quick-memo-signed-out">{SIGNED_OUT_TEXT}</div>;
  const pinLabel = t(pinned ? "memo.quick-memo-unpin" : "memo.quick-memo-pin");
  return (
    <div className="quick-memo" data-testid="quick-memo">
      <header className="quick-memo-bar" data-shell-drag-region>
        <span className="quick-memo-title">{t("memo.quick-memo-title")}</span>
        <div className="quick-memo-actions">
          <button
            type="button"
            className="quick-memo-button"
            data-pinned={pinned || undefined}
            aria-pressed={pinned}
            aria-label={pinLabel}
            title={pinLabel}
            onClick={togglePin}
          >
            <PinIcon />
          </button>
          {!glass && (
            <button type="button" className="quick-memo-button" aria-label={t("common.close")} title={t("common.close")} onClick={hide}>
              <CloseIcon />
            </button>
          )}
        </div>
      </header>
      <div className="quick-memo-body">
        <MemoComposer
          {...start}
          cacheKey={QUICK_MEMO_DRAFT_KEY}
          autoFocus
          fullHeight
          toolbar="doc"
          placeholder={t("memo.quick-memo-placeholder")}
          fontSize={16}
          onSaved={onSaved}
        />
      </div>
    </div>
  );
}

function PinIcon() {
  return (
    <svg viewBox="0 0 16 16" width="14" height="14" aria-hidden="true" style={{ transform: "rotate(45deg)" }}>
      <path d="M6 1h4v1l-1 1v4l2 2v1H8.5v5h-1v-5H5V9l2-2V3L6 2z" fill="currentColor" />
    </svg>
  );
}

function CloseIcon() {
  return (
    <svg viewBox="0 0 10 10" width="10" height="10" aria-hidden="true">
      <path d="M1 1l8 8M9 1l-8 8" stroke="currentColor" strokeWidth="1.25" />
    </svg>
  );
}
