// The account's bindings: the phone number, WeChat and the e-mail address. Read when the section
// opens and again after every successful binding or unbinding.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useCurrentUser } from "../../frame/session";
import { authServiceClient } from "../../frame/service/session/clients";
import { useT } from "../../kit";
import { SettingGroup } from "../shell/SettingGroup";
import { ValueRow } from "../shell/rows";
import { EmailDialog } from "./EmailDialog";
import { BindWechatDialog } from "./BindWechatDialog";
import { displayedPhone } from "./identity";
import { PhoneDialog } from "./PhoneDialog";

const B = "setting.account-binding-section";
export const BINDINGS_KEY = ["settings", "account-bindings"] as const;

export function useBindings() {
  return useQuery({ queryKey: BINDINGS_KEY, queryFn: () => authServiceClient.getCurrentUserBindings({}), staleTime: 0, gcTime: 0 });
}

export function BindingsGroup() {
  const t = useT();
  const user = useCurrentUser();
  const bindings = useBindings();
  const [dialog, setDialog] = useState<"phone" | "wechat" | "email">();
  if (!user) return null;
  const phone = bindings.data?.phone ?? "";
  return (
    <SettingGroup title={t(`${B}.title`)}>
      <ValueRow
        label={t(`${B}.phone`)}
        value={displayedPhone(phone, user.username)}
        placeholder={t(`${B}.not-bound`)}
        onClick={() => setDialog("phone")}
      />
      <ValueRow
        label={t(`${B}.wechat`)}
        value={bindings.data?.wechatBound ? bindings.data.wechatNickname || t(`${B}.wechat-bound`) : ""}
        placeholder={t(`${B}.not-bound`)}
        onClick={() => setDialog("wechat")}
      />
      <ValueRow label={t(`${B}.email`)} value={user.email} placeholder={t(`${B}.not-bound`)} onClick={() => setDialog("email")} />
      <PhoneDialog
        open={dialog === "phone"}
        currentPhone={phone}
        onClose={() => setDialog(undefined)}
        onBound={() => void bindings.refetch()}
      />
      <BindWechatDialog
        open={dialog === "wechat"}
        onOpenChange={(open) => setDialog(open ? "wechat" : undefined)}
        wechatBound={bindings.data?.wechatBound ?? false}
        wechatNickname={bindings.data?.wechatNickname ?? ""}
        wechatAvatarUrl={bindings.data?.wechatAvatarUrl}
        onSuccess={() => void bindings.refetch()}
      />
      <EmailDialog open={dialog === "email"} onClose={() => setDialog(undefined)} />
    </SettingGroup>
  );
}
