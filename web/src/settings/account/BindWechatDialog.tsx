// Binding WeChat to the account: a bound account is shown with the offer to unbind; otherwise a
// binding starts at once, through WeChat's QR code (or the phone's own WeChat login).
import { useEffect, useRef, useState } from "react";
import { clientPlatform, isPhonePlatform } from "../../frame/platform";
import { SignInRequest_WechatCredentials_Client as Client } from "../../frame/service/api";
import { authServiceClient, identityProviderServiceClient } from "../../frame/service/session/clients";
import { Dialog, errorMessageKey, t, toast, useT } from "../../kit";
import {
  WeChatQrPanel,
  consumeOAuthState,
  desktopWechatPanel,
  extractIdentityProviderIdFromName,
  isWechatProvider,
  nativeWechatLogin,
  webWechatPanel,
  wechatWebAppId,
  type WechatPanelRecord,
} from "../../sign-in";

const B = "setting.account-binding-section";

export interface BindWechatDialogProps {
  open: boolean;
  onOpenChange(open: boolean): void;
  wechatBound: boolean;
  wechatNickname: string;
  wechatAvatarUrl?: string;
  returnUrl?: string;
  onSuccess(): void;
}

/** A failure of the binding's start, shown as its text. */
class StartError extends Error {}

async function wechatProvider() {
  const { identityProviders } = await identityProviderServiceClient.listIdentityProviders({});
  const provider = identityProviders.find(isWechatProvider);
  if (!provider) throw new StartError(t(`${B}.wechat-idp-missing`));
  const id = extractIdentityProviderIdFromName(provider.name);
  if (!Number.isInteger(id)) throw new StartError(t(`${B}.wechat-idp-invalid`));
  const appId = wechatWebAppId(provider);
  if (!appId) throw new StartError(t(`${B}.wechat-idp-misconfigured`));
  return { provider, id, appId };
}

const bindWith = (code: string, idpId: number, client: Client, state = "") =>
  authServiceClient.bindWechat({ code, idpId, redirectUri: "", codeVerifier: "", client, state });

export function BindWechatDialog({
  open,
  onOpenChange,
  wechatBound,
  wechatNickname,
  wechatAvatarUrl,
  returnUrl,
  onSuccess,
}: BindWechatDialogProps) {
  const tr = useT();
  const [panel, setPanel] = useState<WechatPanelRecord>();
  const [busy, setBusy] = useState(false);
  const idpId = useRef(0);
  const close = () => {
    setPanel(undefined);
    onOpenChange(false);
  };
  const closeRef = useRef(close);
  closeRef.current = close;

  const bound = async (work: Promise<unknown>) => {
    try {
      await work;
      toast.success(t(`${B}.wechat-bind-success`));
      onSuccess();
      closeRef.current();
    } catch (error) {
      toast.error(t(errorMessageKey(error, `${B}.wechat-bind-failed`)));
    }
  };

  useEffect(() => {
    if (!open || wechatBound) return;
    let gone = false;
    void (async () => {
      try {
        const { provider, id, appId } = await wechatProvider();
        idpId.current = id;
        if (isPhonePlatform()) {
          const outcome = await nativeWechatLogin();
          if (outcome.kind === "code") return void bound(bindWith(outcome.code, id, Client.MOBILE));
          if (outcome.kind === "cancelled") return closeRef.current();
        }
        const target = returnUrl || "/setting";
        const record =
          clientPlatform === "desktop"
            ? await desktopWechatPanel(provider, appId, target)
            : await webWechatPanel(provider, appId, target, true);
        if (!gone) setPanel(record);
      } catch (error) {
        toast.error(error instanceof StartError ? error.message : t(errorMessageKey(error, `${B}.wechat-bind-failed`)));
        closeRef.current();
      }
    })();
    return () => {
      gone = true;
    };
    // Once per opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, wechatBound]);

  const onResult = (code: string, state: string) => {
    if (!consumeOAuthState(state)) {
      toast.error(t("auth.wechat-invalid-callback"));
      setPanel(undefined);
      return;
    }
    void bound(bindWith(code, idpId.current, Client.WEB, state));
  };

  const unbind = async () => {
    setBusy(true);
    try {
      await authServiceClient.unbindWechat({});
      toast.success(t(`${B}.wechat-unbind-success`));
      onSuccess();
      close();
    } catch (error) {
      toast.error(t(errorMessageKey(error, `${B}.wechat-unbind-failed`)));
    } finally {
      setBusy(false);
    }
  };

  return (
    <Dialog open={open} onClose={close} title={tr(`${B}.wechat`)} className="bind-wechat-dialog">
      {wechatBound ? (
        <div className="bind-wechat-bound">
          {wechatAvatarUrl && <img className="bind-wechat-avatar" src={wechatAvatarUrl} alt="" />}
          <p className="bind-wechat-nickname">{wechatNickname}</p>
          <p>{tr(`${B}.wechat-unbind-confirm`)}</p>
          <button type="button" className="kit-button" data-variant="destructive" disabled={busy} onClick={() => void unbind()}>
            {tr(`${B}.wechat-unbind`)}
          </button>
        </div>
      ) : panel ? (
        <WeChatQrPanel
          onBack={close}
          title={tr(`${B}.wechat-scan-title`)}
          tip={tr(`${B}.wechat-scan-tip`)}
          backLabel={tr(`${B}.wechat-scan-back`)}
          confirmingLabel={tr(`${B}.wechat-binding`)}
          desktop={panel.kind === "desktop" ? { authUrl: panel.authUrl, onResult } : undefined}
          web={panel.kind === "web" ? { ...panel, onResult } : undefined}
        />
      ) : (
        <div className="bind-wechat-loading" aria-busy="true" />
      )}
    </Dialog>
  );
}
