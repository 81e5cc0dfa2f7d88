// The root: the web-view gate, the privacy gate, then the error boundary, the providers and the
// initialisation gate around the page's content and the toast host.
import { QueryClientProvider } from "@tanstack/react-query";
import { useState, type ReactNode } from "react";
import { AppLockProvider } from "../../contexts/AppLockContext";
import { ToastHost } from "../../kit/ToastHost";
import { AppUpdateProvider } from "../../update";
import { exitApp, harmonyBridge, isInShell } from "../../frame/native";
import type { ClientPlatform } from "../../frame/platform";
import { queryClient } from "../../frame/state/query-client";
import { ViewProvider } from "../../frame/state/ViewProvider";
import { AuthProvider } from "../../frame/session/AuthProvider";
import { useBootSession } from "../../frame/session/boot-session";
import { InstanceProvider } from "../../frame/session/InstanceProvider";
import { ErrorBoundary } from "./ErrorBoundary";
import { FeedbackDialogHost } from "./FeedbackDialogHost";
import { PrivacyConsentScreen, WebViewTooOldScreen } from "./GateScreens";
import { chromiumMajor, isWebViewTooOld, liveEngineFeatures, needsPrivacyConsent, storePrivacyConsent } from "./gates";
import { InitGate } from "./InitGate";

export interface AppRootProps {
  platform: ClientPlatform;
  inShell: boolean;
  hashRouting: boolean;
  quickMemoWindow: boolean;
  noteWindow: boolean;
  children: ReactNode;
}

function SessionGate(props: { noteWindow: boolean; hashRouting: boolean; children: ReactNode }) {
  const session = useBootSession(props.noteWindow);
  return (
    <InitGate session={session} noteWindow={props.noteWindow} hashRouting={props.hashRouting}>
      {props.children}
    </InitGate>
  );
}

function webViewGate(): { blocked: boolean; version?: number } {
  const features = liveEngineFeatures();
  const version = chromiumMajor(features.userAgent);
  const blocked = isWebViewTooOld(features);
  console.info("[webview-gate]", version ?? "n/a", blocked ? "blocked" : "pass");
  return { blocked, version };
}

function declineAndExit(): void {
  const harmony = harmonyBridge();
  if (harmony?.exitApp) harmony.exitApp();
  else if (isInShell()) void exitApp(0).catch(() => {});
  else console.warn("[native] exitApp: no-op on web");
}

export function AppRoot(props: AppRootProps) {
  const [gate] = useState(webViewGate);
  const [consentNeeded, setConsentNeeded] = useState(() => {
    const blocked = needsPrivacyConsent(props.platform);
    console.info("[privacy-gate]", props.platform, blocked ? "blocked" : "pass");
    return blocked;
  });

  if (gate.blocked) return <WebViewTooOldScreen version={gate.version} />;
  if (consentNeeded) {
    return (
      <PrivacyConsentScreen
        onAgree={() => {
          storePrivacyConsent();
          setConsentNeeded(false);
        }}
        onDecline={declineAndExit}
      />
    );
  }

  const page = (
    <>
      {props.children}
      <ToastHost desktopShell={props.inShell && props.platform === "desktop"} />
    </>
  );
  return (
    <ErrorBoundary>
      <QueryClientProvider client={queryClient}>
        <AppLockProvider>
          <InstanceProvider>
            <AuthProvider>
              <ViewProvider>
                <AppUpdateProvider>
                  {props.quickMemoWindow ? (
                    page
                  ) : (
                    <SessionGate noteWindow={props.noteWindow} hashRouting={props.hashRouting}>
                      {page}
                      <FeedbackDialogHost />
                    </SessionGate>
                  )}
                </AppUpdateProvider>
              </ViewProvider>
            </AuthProvider>
          </InstanceProvider>
        </AppLockProvider>
      </QueryClientProvider>
    </ErrorBoundary>
  );
}
