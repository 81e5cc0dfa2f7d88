// "/wechat-assistant": the two ways of sending WeChat content into the user's rarid, with the
// WeChat binding they need. A page of the phone layout: a wide viewport goes to "/" instead.
import { useQuery } from "@tanstack/react-query";
import { useEffect, useRef, useState } from "react";
import { Navigate } from "react-router";
import { openExternalLink } from "../../frame/platform";
import { authServiceClient, wechatAssistantServiceClient } from "../../frame/service/session/clients";
import { PageFrame, ROUTES, t, toast, useBreakpoint, useT } from "../../kit";
import { BindWechatDialog } from "./BindWechatDialog";
import { ServiceExample } from "./WeChatServiceExample";
import { QrSaveButton } from "./QrSaveButton";
import { bindingState, openSessionToast, type BindingState } from "./wechat-assistant-state";
import "./wechat-assistant.css";

const W = "wechat-assistant";
export const ASSISTANT_STATUS_KEY = ["wechat-assistant-status"] as const;
export const WECHAT_BINDINGS_KEY = ["current-user-wechat-bindings"] as const;
const INPUT_TYPES = ["text", "link", "image", "file", "voice", "merged"] as const;
const REFRESH_EVENTS = ["focus", "pageshow", "online", "quilvane:server-change-ping"] as const;
const REFRESH_GAP_MS = 1000;

/** The page's own refresh of a query on the events that mean "look again", at most once a second. */
function useEventRefresh(refresh: () => void) {
  const latest = useRef(refresh);
  latest.current = refresh;
  useEffect(() => {
    let last = -Infinity;
    const run = () => {
      if (document.visibilityState === "hidden") return;
      const now = Date.now();
      if (now - last < REFRESH_GAP_MS) return;
      last = now;
      latest.current();
    };
    for (const name of REFRESH_EVENTS) window.addEventListener(name, run);
    document.addEventListener("visibilitychange", run);
    return () => {
      for (const name of REFRESH_EVENTS) window.removeEventListener(name, run);
      document.removeEventListener("visibilitychange", run);
    };
  }, []);
}

const STATUS_LINE: Partial<Record<BindingState, string>> = {
  loading: "binding.loading",
  failed: "binding.failed",
  incomplete: "binding.rebind-hint",
};
const BUTTON: Partial<Record<BindingState, string>> = {
  failed: "binding.bind-short",
  incomplete: "binding.rebind",
  "not-bound": "binding.bind",
};

function AssistantPage() {
  const tr = useT();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [qrOpen, setQrOpen] = useState(false);
  const status = useQuery({
    queryKey: ASSISTANT_STATUS_KEY,
    queryFn: () => wechatAssistantServiceClient.getWechatAssistantStatus({}),
    refetchOnWindowFocus: true,
    refetchOnReconnect: true,
    refetchInterval: 30_000,
    refetchIntervalInBackground: false,
  });
  const bindings = useQuery({
    queryKey: WECHAT_BINDINGS_KEY,
    queryFn: () => authServiceClient.getCurrentUserBindings({}),
    refetchOnWindowFocus: true,
  });
  useEventRefresh(() => void status.refetch());
  const state = bindingState(bindings);
  const line = STATUS_LINE[state];
  const button = BUTTON[state];

  const openSession = () => {
    const notice = openSessionToast(bindings, status);
    if (notice) return void toast[notice.kind](t(`${W}.${notice.key}`));
    openExternalLink(status.data!.openUrl);
  };

  return (
    <PageFrame title={tr(`${W}.title`)}>
      <div className="wa-page">
        <h2 className="wa-heading">{tr(`${W}.heading`)}</h2>
        <p className="wa-subtitle">{tr(`${W}.subtitle`)}</p>

        <section className="wa-step" aria-busy={state === "loading" || undefined}>
          <span className="wa-step-number" aria-label={tr(`${W}.step`, { step: 1 })}>
            1
          </span>
          <div className="wa-step-body">
            <div className="wa-step-row">
              <h3>{tr(`${W}.binding.account`)}</h3>
              {button && (
                <button type="button" className="kit-button" data-variant="primary" onClick={() => setDialogOpen(true)}>
                  {tr(`${W}.${button}`)}
                </button>
              )}
            </div>
            {state === "bound" ? (
              <p className="wa-bound">✓ {tr(`${W}.binding.bound`)}</p>
            ) : (
              line && (
                <p className="wa-status" role={state === "failed" ? "alert" : undefined}>
                  {tr(`${W}.${line}`)}
                </p>
              )
            )}
          </div>
        </section>

        <section className="wa-step">
          <span className="wa-step-number" aria-label={tr(`${W}.step`, { step: 2 })}>
            2
          </span>
          <div className="wa-step-body">
            <h3>{tr(`${W}.input-methods`)}</h3>
            <p className="wa-status">{tr(`${W}.input-methods-hint`)}</p>
          </div>
        </section>

        <div className="wa-cards">
          <article className="wa-card" data-tint="primary">
            <header className="wa-card-header">
              <span aria-hidden="true">➤</span>
              <h4>{tr(`${W}.assistant.title`)}</h4>
              <span className="wa-tag">{tr(`${W}.assistant.tag`)}</span>
            </header>
            <p>{tr(`${W}.assistant.desc`)}</p>
            <ul className="wa-types">
              {INPUT_TYPES.map((type) => (
                <li key={type}>{tr(`${W}.type.${type}`)}</li>
              ))}
            </ul>
            <button type="button" className="kit-button wa-open" onClick={openSession}>
              {tr(`${W}.assistant.open-session`)}
            </button>
            <div className="wa-disclosure">
              <button type="button" className="wa-disclosure-toggle" aria-expanded={qrOpen} onClick={() => setQrOpen((o) => !o)}>
                {tr(qrOpen ? `${W}.assistant.qr-collapse` : `${W}.qr-fallback`)}
                <span className="wa-chevron" data-open={qrOpen || undefined} aria-hidden="true">
                  ⌄
                </span>
              </button>
              {qrOpen && (
                <div className="wa-qr">
                  <div className="wa-qr-row">
                    <img src="/qr/wechat-helper.jpg" width={96} height={96} alt={tr(`${W}.assistant.qr-alt`)} />
                    <p>{tr(`${W}.assistant.qr-hint`)}</p>
                  </div>
                  <QrSaveButton
                    path="/qr/wechat-helper.jpg"
                    fileName="quilvane-wechat-helper.jpg"
                    labelKey={`${W}.assistant.save-qr`}
                    savedKey={`${W}.assistant.qr-saved`}
                  />
                </div>
              )}
            </div>
          </article>

          <article className="wa-card">
            <header className="wa-card-header">
              <span aria-hidden="true">✉</span>
              <h4>{tr(`${W}.service.title`)}</h4>
              <span className="wa-tag">{tr(`${W}.service.tag`)}</span>
            </header>
            <p>{tr(`${W}.service.desc`)}</p>
            <div className="wa-qr wa-qr-centred">
              <img src="/qr/wechat-mp.jpg" width={96} height={96} alt={tr(`${W}.service.qr-alt`)} />
              <p className="wa-qr-hint">{tr(`${W}.service.qr-hint`)}</p>
              <QrSaveButton
                path="/qr/wechat-mp.jpg"
                fileName="quilvane-wechat-mp.jpg"
                labelKey={`${W}.service.save-qr`}
                savedKey={`${W}.service.qr-saved`}
              />
            </div>
          </article>
        </div>

        <ServiceExample />
      </div>
      <BindWechatDialog
        open={dialogOpen}
        onOpenChange={setDialogOpen}
        wechatBound={bindings.data?.wechatUnionidReady ?? false}
        wechatNickname={bindings.data?.wechatNickname ?? ""}
        wechatAvatarUrl={bindings.data?.wechatAvatarUrl}
        returnUrl={ROUTES.WECHAT_ASSISTANT}
        onSuccess={() => void bindings.refetch()}
      />
    </PageFrame>
  );
}

export function WeChatAssistant() {
  const wide = useBreakpoint("md");
  return wide ? <Navigate to={ROUTES.ROOT} replace /> : <AssistantPage />;
}
