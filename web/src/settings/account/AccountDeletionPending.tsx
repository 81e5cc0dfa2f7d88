// The page at "/account-deletion-pending": while a deletion is pending the user cancels it and goes
// on, or signs out.
import { useQuery } from "@tanstack/react-query";
import { useState } from "react";
import { useNavigate } from "react-router";
import { i18n } from "../../kit/i18n";
import { useAuth } from "../../frame/session";
import { State } from "../../frame/service/api";
import { forceRefreshAccessToken } from "../../frame/service/session";
import { userServiceClient } from "../../frame/service/session/clients";
import { errorMessageKey, formatDate, PageFrame, toast, useT } from "../../kit";
import { signOutAndLeave } from "./sign-out";
import "../settings.css";

const P = "account-deletion-pending";
const DAY_MS = 86_400_000;

/** Whole days until the purge, counting a started day, at least 1. */
export const daysLeft = (purgeAtMs: number, nowMs: number) => Math.max(1, Math.ceil((purgeAtMs - nowMs) / DAY_MS));

export default function AccountDeletionPending() {
  const t = useT();
  const navigate = useNavigate();
  const { currentUser, logout, initialize } = useAuth();
  const [busy, setBusy] = useState(false);
  const request = useQuery({
    queryKey: ["settings", "account-deletion"],
    queryFn: async () => {
      try {
        return await userServiceClient.getAccountDeletionRequest({});
      } catch (error) {
        console.error("Get account deletion request:", error);
        if (currentUser?.state === State.ARCHIVED) void signOutAndLeave(logout);
        else navigate("/", { replace: true });
        throw error;
      }
    },
    retry: false,
  });
  const info = request.data;
  const toDate = (ts: { seconds: bigint } | undefined) => (ts ? new Date(Number(ts.seconds) * 1000) : undefined);
  const requestedAt = toDate(info?.requestedAt);
  const purgeAt = toDate(info?.purgeAt);

  const cancel = async () => {
    setBusy(true);
    try {
      await userServiceClient.cancelAccountDeletion({});
      toast.success(t(`${P}.cancelled`));
      await forceRefreshAccessToken();
      await initialize();
      navigate("/", { replace: true });
    } catch (error) {
      console.error("Cancel account deletion:", error);
      toast.error(t(errorMessageKey(error, `${P}.cancel-failed`)));
    } finally {
      setBusy(false);
    }
  };

  return (
    <PageFrame>
      <div className="setting-page deletion-pending">
        <h1 className="setting-page-title">{t(`${P}.title`)}</h1>
        {requestedAt && <p className="setting-page-version">{t(`${P}.requested`, { date: formatDate(requestedAt, i18n.language) })}</p>}
        <p>{t(`${P}.explanation`)}</p>
        {purgeAt && <p className="deletion-days">{t(`${P}.days-left`, { count: daysLeft(purgeAt.getTime(), Date.now()) })}</p>}
        <div className="setting-dialog-actions">
          <button type="button" className="setting-button" disabled={busy} onClick={() => void signOutAndLeave(logout)}>
            {t("auth.sign-out")}
          </button>
          <button type="button" className="setting-button" data-variant="primary" disabled={busy || !info} onClick={() => void cancel()}>
            {t(`${P}.cancel`)}
          </button>
        </div>
      </div>
    </PageFrame>
  );
}
