// The sign-in page's WeChat panel: the click that fills it, the history entry that Back uses to
// close it, and the result callback that checks the state and hands the code to the callback page.
import { useCallback, useState } from "react";
import { useNavigate } from "react-router";
import type { IdentityProvider } from "../frame/service/api";
import { t, toast } from "../kit";
import { consumeOAuthState } from "./oauth-state";
import { useOverlayHistoryEntry } from "./use-overlay-history-entry";
import { startWechatSignIn, WECHAT_LOGIN_PATH, type WechatLoginNavState, type WechatPanelRecord } from "./wechat-flows";

export function useWechatPanel() {
  const navigate = useNavigate();
  const [panel, setPanel] = useState<WechatPanelRecord>();
  const close = useCallback(() => setPanel(undefined), []);
  useOverlayHistoryEntry(panel !== undefined, () => {
    close();
    return false;
  });
  const goToLogin = useCallback((state: WechatLoginNavState) => void navigate(WECHAT_LOGIN_PATH, { state }), [navigate]);
  const start = (provider: IdentityProvider) => startWechatSignIn(provider, { setPanel, goToLogin });
  const onResult = (code: string, state: string) => {
    if (!consumeOAuthState(state)) {
      toast.error(t("auth.wechat-invalid-callback"));
      close();
      return;
    }
    goToLogin({ code, client: "web", state });
  };
  return { panel, close, start, onResult };
}
