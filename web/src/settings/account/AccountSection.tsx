// The `my-account` section: personal information, bindings, the app lock of this device and the
// account actions (sign out, account deletion).
import { useEffect, useRef, useState } from "react";
import { useAuth } from "../../frame/session";
import { useT, ConfirmDialog } from "../../kit";
import type { SectionProps } from "../shell/sections";
import { SectionFrame, SettingGroup } from "../shell/SettingGroup";
import { ValueRow } from "../shell/rows";
import { AccountDeletionDialog } from "./AccountDeletionDialog";
import { AppLockCard } from "./app-lock/AppLockCard";
import { BindingsGroup, useBindings } from "./BindingsGroup";
import { PersonalInfoGroup } from "./PersonalInfoGroup";
import { signOutAndLeave } from "./sign-out";

const D = "setting.account-deletion-section";

export function AccountSection({ scrollToAppLock, onScrolledToAppLock }: SectionProps) {
  const t = useT();
  const { logout } = useAuth();
  const bindings = useBindings();
  const appLock = useRef<HTMLDivElement>(null);
  const [dialog, setDialog] = useState<"sign-out" | "delete">();
  const [signingOut, setSigningOut] = useState(false);

  useEffect(() => {
    if (!scrollToAppLock) return;
    const frame = requestAnimationFrame(() => {
      appLock.current?.scrollIntoView({ behavior: "smooth", block: "start" });
      onScrolledToAppLock?.();
    });
    return () => cancelAnimationFrame(frame);
  }, [scrollToAppLock, onScrolledToAppLock]);

  return (
    <SectionFrame>
      <PersonalInfoGroup />
      <BindingsGroup />
      <div ref={appLock} id="app-lock-settings">
        <AppLockCard />
      </div>
      <SettingGroup title={t(`${D}.title`)}>
        <ValueRow label={t("auth.sign-out")} onClick={() => setDialog("sign-out")} />
        <ValueRow label={t(`${D}.delete-account`)} tone="destructive" onClick={() => setDialog("delete")} />
      </SettingGroup>
      <ConfirmDialog
        open={dialog === "sign-out"}
        title={t("auth.sign-out")}
        busy={signingOut}
        onClose={() => setDialog(undefined)}
        onConfirm={() => {
          setSigningOut(true);
          void signOutAndLeave(logout);
        }}
      >
        <p>{t("auth.sign-out-confirm")}</p>
      </ConfirmDialog>
      {dialog === "delete" && <AccountDeletionDialog open onClose={() => setDialog(undefined)} boundPhone={bindings.data?.phone ?? ""} />}
    </SectionFrame>
  );
}
