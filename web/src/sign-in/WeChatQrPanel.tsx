// The WeChat QR panel: on the desktop an empty box that the native QR view covers and follows; in
// a browser WeChat's own QR frame. It hands (code, state) to its host and never calls the service.
import { useEffect, useRef, useState } from "react";
import { closeWechatLoginEmbed, isSignInCancelled, moveWechatLoginEmbed, wechatLoginDesktopEmbed } from "../frame/native";
import { Spinner, errorText, useT } from "../kit";
import { WechatIcon } from "./icons";
import { boxOf, MIN_BOX, waitForStableBox } from "./stable-box";
import { acceptedBridgeMessage } from "./wechat-bridge-message";
import { loadWxLoginSdk, WX_CONTAINER_ID, type WxLoginGlobal } from "./wx-login-sdk";

type Status = "loading" | "ready" | "error" | "confirming";
type OnResult = (code: string, state: string) => void;

export interface WeChatQrPanelProps {
  onBack(): void;
  desktop?: { authUrl: string; onResult: OnResult };
  web?: { appId: string; redirectUri: string; state: string; selfRedirect: boolean; onResult?: OnResult };
  title?: string;
  tip?: string;
  backLabel?: string;
  confirmingLabel?: string;
}

const MOVE_MS = 200;
const DARK_FALLBACK = "oklch(0.18 0.004 60)";

export function isDarkAppearance(): boolean {
  if (typeof document === "undefined") return false;
  const root = document.documentElement;
  return (root.getAttribute("data-theme") ?? "").endsWith("-dark") || getComputedStyle(root).colorScheme === "dark";
}

/** The colour behind the native QR copy: white when light, the card colour when dark. */
function embedBackground(): string {
  if (!isDarkAppearance()) return "#ffffff";
  const probe = document.createElement("div");
  probe.className = "bg-card";
  probe.setAttribute("aria-hidden", "true");
  probe.setAttribute("style", "position:fixed;left:-9999px;top:0;width:1px;height:1px;pointer-events:none");
  document.body.appendChild(probe);
  const colour = getComputedStyle(probe).backgroundColor;
  probe.remove();
  return !colour || colour === "rgba(0, 0, 0, 0)" || colour === "transparent" ? DARK_FALLBACK : colour;
}

/** Opens the native view over the box, keeps it there and reports its answer. */
function useDesktopEmbed(
  box: React.RefObject<HTMLDivElement | null>,
  authUrl: string | undefined,
  onResult: React.RefObject<OnResult | undefined>,
  setStatus: (s: Status) => void,
) {
  useEffect(() => {
    if (!authUrl) return;
    const token = { cancelled: false };
    let timer: ReturnType<typeof setInterval> | undefined;
    const stopMoving = () => clearInterval(timer);
    void (async () => {
      const element = box.current;
      if (!element) return setStatus("error");
      try {
        const rect = await waitForStableBox(element, token);
        if (token.cancelled) return;
        const background = embedBackground();
        setStatus("ready");
        timer = setInterval(() => {
          const now = boxOf(element);
          if (now.width >= MIN_BOX && now.height >= MIN_BOX) moveWechatLoginEmbed(now.left, now.top).catch(() => undefined);
        }, MOVE_MS);
        const answer = await wechatLoginDesktopEmbed(
          authUrl,
          { x: rect.left, y: rect.top, width: rect.width, height: rect.height },
          background,
        );
        if (!token.cancelled) onResult.current?.(answer.code, answer.state);
      } catch (error) {
        stopMoving();
        if (token.cancelled) return;
        if (!isSignInCancelled(errorText(error))) setStatus("error");
      }
    })();
    return () => {
      token.cancelled = true;
      stopMoving();
      closeWechatLoginEmbed().catch(() => undefined);
    };
  }, [authUrl, box, onResult, setStatus]);
}

/** WeChat's QR frame, the bridge message and the frame's second load. */
function useWebQr(
  web: WeChatQrPanelProps["web"] | undefined,
  active: boolean,
  onResult: React.RefObject<OnResult | undefined>,
  setStatus: (s: Status) => void,
) {
  const appId = web?.appId ?? "";
  const redirectUri = web?.redirectUri ?? "";
  const state = web?.state ?? "";
  const selfRedirect = web?.selfRedirect ?? false;
  useEffect(() => {
    if (!active || !appId || !redirectUri || !state) return;
    let cleaned = false;
    const onMessage = (event: MessageEvent) => {
      const accepted = acceptedBridgeMessage(event);
      if (!accepted) return;
      setStatus("confirming");
      onResult.current?.(accepted.code, accepted.state);
    };
    window.addEventListener("message", onMessage);
    const container = document.getElementById(WX_CONTAINER_ID);
    const counted = new WeakSet<HTMLIFrameElement>();
    const watch = () => {
      container?.querySelectorAll("iframe").forEach((frame) => {
        if (counted.has(frame)) return;
        counted.add(frame);
        let loads = 0;
        frame.addEventListener("load", () => {
          if (++loads === 2) setStatus("confirming");
        });
      });
    };
    const observer = new MutationObserver(watch);
    if (container) observer.observe(container, { childList: true, subtree: true });
    void loadWxLoginSdk().then(
      (WxLogin: WxLoginGlobal | undefined) => {
        if (cleaned) return;
        if (!WxLogin) return setStatus("error");
        try {
          new WxLogin({
            self_redirect: selfRedirect,
            id: WX_CONTAINER_ID,
            appid: appId,
            scope: "snsapi_login",
            redirect_uri: encodeURIComponent(redirectUri),
            state,
            style: "black",
            stylelite: 1,
            color_scheme: isDarkAppearance() ? "dark" : "light",
          });
          setStatus("ready");
          watch();
        } catch {
          setStatus("error");
        }
      },
      () => {
        if (!cleaned) setStatus("error");
      },
    );
    return () => {
      cleaned = true;
      window.removeEventListener("message", onMessage);
      observer.disconnect();
    };
  }, [active, appId, redirectUri, state, selfRedirect, onResult, setStatus]);
}

export function WeChatQrPanel({ onBack, desktop, web, title, tip, backLabel, confirmingLabel }: WeChatQrPanelProps) {
  const t = useT();
  const [status, setStatus] = useState<Status>("loading");
  const box = useRef<HTMLDivElement>(null);
  const onResult = useRef<OnResult | undefined>(undefined);
  onResult.current = desktop ? desktop.onResult : web?.onResult;
  useDesktopEmbed(box, desktop?.authUrl, onResult, setStatus);
  useWebQr(web, !desktop, onResult, setStatus);
  const dark = isDarkAppearance();

  const back = () => {
    if (desktop) closeWechatLoginEmbed().catch(() => undefined);
    onBack();
  };

  return (
    <section className="wechat-qr-panel" data-status={status}>
      <h2 className="wechat-qr-title">
        <WechatIcon />
        <span>{title ?? t("auth.wechat-scan-title")}</span>
      </h2>
      <div className="wechat-qr-box" data-kind={desktop ? "desktop" : "web"} data-dark={dark || undefined} ref={box}>
        {!desktop && <div id={WX_CONTAINER_ID} className="wechat-qr-container" />}
        {status !== "ready" && (
          <div className="wechat-qr-layer">
            {status === "error" ? (
              <p className="wechat-qr-error" role="alert">
                {t("auth.wechat-scan-error")}
              </p>
            ) : (
              <>
                <Spinner />
                {status === "confirming" && <p>{confirmingLabel ?? t("auth.wechat-signing-in")}</p>}
              </>
            )}
          </div>
        )}
      </div>
      <p className="wechat-qr-tip">{tip ?? t("auth.wechat-scan-tip")}</p>
      <button type="button" className="signin-back" onClick={back}>
        {"← "}
        {backLabel ?? t("auth.back-to-sign-in-methods")}
      </button>
    </section>
  );
}
